#pragma once

// The binary interface between the host and its plug-ins.

#include <cstdint>

namespace orv {

// Carries the request on entry and the reply on return.
struct HostData {
  std::int32_t len;  // kOneInteger, or a count of bytes.
  void* data;        // On the host's heap, or null.
};
constexpr std::int32_t kOneInteger = -1;

using PFN_ACTIONDLL = std::int32_t(__stdcall*)(int index, int code, const char* name, HostData* io);

// Slots below kFirstLiveSlot are documents without a machine.
constexpr unsigned kSlotCount = 1024;
constexpr unsigned kFirstLiveSlot = 8;

enum HostResult : std::int32_t {
  HOST_ERR_REPLY = -1,  // Our own: the call succeeded but its reply has the wrong shape.
  HOST_OK = 0,
  HOST_ERR_DATA = 1,
  HOST_ERR_TARGET = 2,
  HOST_ERR_ACTION = 3,
  HOST_ERR_RIGHTS = 4,
  HOST_ERR_TRANSFER = 5,
};

enum HostService : std::int32_t {
  HOST_GET_VERSION = 0x100,
  HOST_GET_LANGUAGE = 0x101,
  HOST_GET_SLOT_LEVEL = 0x102,

  HOST_GET_RIGHTS = 0x200,

  HOST_GET_LINK_STATE = 0x10020,
  HOST_GET_MACHINE_NAME = 0x10022,
  HOST_GET_TIME_MS = 0x10023,
  HOST_REGISTER_MODULE = 0x11000,
  HOST_MARK_UNUSABLE = 0x11001,

  HOST_GET_TEXT_LANG = 0x20035,
  HOST_LIST_TEXT_LANGS = 0x20036,
  HOST_LIST_VARIABLES = 0x20040,
  HOST_GET_USER_VALUE = 0x20050,

  HOST_GET_ACTION_RIGHT = 0x30000,
  HOST_QUERY_PAGE = 0x30002,
  HOST_END_ACTION = 0x30003,
  HOST_ENABLE_PAGE = 0x30005,
  HOST_GET_ACTION_TITLE = 0x30010,
  HOST_GET_ACTION_OBJECT = 0x31000,
  HOST_QUERY_FUNCTION = 0x31003,
  HOST_ENABLE_FUNCTION = 0x31005,
  HOST_QUERY_DISPLAY = 0x32002,
  HOST_GET_DISPLAY_LINK = 0x32003,
  HOST_LINK_DISPLAY = 0x32004,
  HOST_UNLINK_DISPLAY = 0x32005,

  HOST_GET_VAR_ID = 0x40000,
  HOST_GET_VAR_KIND = 0x40001,
  HOST_GET_VAR_NAME = 0x40002,
  HOST_GET_VAR_STATUS = 0x40005,
  HOST_SET_ERROR_MARK = 0x40006,
  HOST_IS_LISTABLE = 0x40010,
  HOST_IS_USABLE = 0x40012,
  HOST_GET_ACTIVE = 0x40013,
  HOST_SET_ACTIVE = 0x40014,
  HOST_GET_CHANGED = 0x40020,
  HOST_GET_ACQ_STATE_A = 0x40023,
  HOST_GET_ACQ_STATE_B = 0x40024,
  HOST_GET_MAP_REBUILD = 0x40025,
  HOST_GET_VAR_RANGE = 0x40026,
  HOST_GET_AXIS_VALUE = 0x40027,
  HOST_READ_VALUE = 0x40030,
  HOST_GET_VALUE_TEXT = 0x40031,
  HOST_WRITE_VALUE = 0x40032,
  HOST_GET_ERROR_TEXT = 0x40034,
  HOST_GET_ERROR_CODE = 0x40035,
  HOST_SET_STATE_WORD = 0x40036,
  HOST_FORMAT_VALUE = 0x40038,
  HOST_REFRESH_OBJECT = 0x40039,
  HOST_UPDATE_OBJECT = 0x4003A,
  HOST_GET_STATE_WORD = 0x4003B,
  HOST_GET_CAPTION = 0x40040,
  HOST_GET_MAP_POSITION = 0x40047,
  HOST_GET_VAR_CLASS = 0x40048,
  HOST_TRANSFER = 0x40050,
  HOST_APPLY_MAP_INPUTS = 0x40060,
  HOST_GET_V_INPUT = 0x40061,
  HOST_SET_V_INPUT = 0x40062,
  HOST_GET_H_INPUT = 0x40063,
  HOST_SET_H_INPUT = 0x40064,
  HOST_GET_ALT_FLAG = 0x40065,
  HOST_READ_MAP_TABLE = 0x40066,
  HOST_GET_ALT_V_INPUT = 0x40067,
  HOST_GET_ALT_H_INPUT = 0x40068,
  HOST_GET_HEADINGS = 0x40070,
  HOST_GET_COMMENTS = 0x40071,
  HOST_SET_HEADINGS = 0x40072,
  HOST_SET_COMMENTS = 0x40073,
  HOST_RETAG_HEADINGS = 0x40076,
};

// The request of HOST_TRANSFER.
enum TransferMode : std::int32_t {
  kTransmit = -1,  // Send the host's value to the machine.
  kTransferOnDisconnection = 1,
  kTransferOnConnection = 3,
  kTransferMeasuredValues = 4,
};

// The reply of HOST_GET_VAR_STATUS, under kAttributeMask.
constexpr std::uint32_t kAttributeMask = 0xE8000000;
enum class AttributeClass : std::uint32_t {
  NotReceived = 0x20000000,
  InError = 0x40000000,
  Usable = 0x80000000,
  UsableWithErrors = 0x88000000,
};

// Replies of HOST_GET_VAR_KIND and HOST_GET_LINK_STATE.
constexpr int kSingleValueKind = 0;
constexpr int kMapKind = 2;
constexpr int kNotConnected = -1;

}  // namespace orv
