#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ecu/EcuTable.h"
#include "host/HostData.h"

namespace orv::sim {

using Names = std::vector<std::string>;

// What a HostData carries, as a plain value. It need not be well formed.
struct Payload {
  Payload() = default;
  // Implicit, so that a number, a table or a text can stand wherever a value is wanted.
  Payload(int integer);
  Payload(const EcuTable& table);
  Payload(const std::string& text);
  Payload(const char* text) : Payload(std::string(text)) {}

  static Payload Bytes(std::string bytes);
  static Payload Integers(const std::vector<int>& values);
  static Payload TextList(const Names& texts);

  int integer() const;
  std::vector<int> integers() const;
  EcuTable words() const;
  std::string text() const;
  Names texts() const;

  bool operator==(const Payload&) const = default;

  int len = 0;
  std::optional<std::string> data;
};

std::string Describe(const Payload& payload);
std::ostream& operator<<(std::ostream& out, const Payload& payload);

struct Request {
  HostService service;
  std::string name;
  Payload data;
};

struct Response {
  Payload data{};
  int code = HOST_OK;
};

inline Response Refusal(int code = HOST_ERR_DATA) { return {{}, code}; }

}  // namespace orv::sim
