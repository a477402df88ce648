#include "Floor.h"

#include <commctrl.h>

#include <stdexcept>

#include "Measures.h"
#include "host/HostData.h"
#include "host/Libraries.h"
#include "simulator/Dialog.h"
#include "simulator/HostHeap.h"

namespace orv::sim {
namespace {

// The host's heap as the plug-ins find it, watched by the simulator over each block.
struct WatchedHeap {
  WatchedHeap() {
    heap::Prepare();
    const HMODULE runtime = GetModuleHandleW(L"msvcr100.dll");
    allocate = reinterpret_cast<void* (*)(std::size_t)>(
        reinterpret_cast<void*>(runtime ? heap::Substitute(runtime, "malloc") : nullptr));
    free = reinterpret_cast<void (*)(void*)>(
        reinterpret_cast<void*>(runtime ? heap::Substitute(runtime, "free") : nullptr));
    if (!allocate || !free) throw std::runtime_error("the host's run-time is missing");
  }

  void* (*allocate)(std::size_t);
  void (*free)(void*);
};

const WatchedHeap& Heap() {
  static const WatchedHeap heap;
  return heap;
}

// A host that answers every request with one integer in a block of its heap, and does nothing else.
std::int32_t WINAPI AnswerOneInteger(int, int, const char*, HostData* io) noexcept {
  Heap().free(io->data);
  io->data = Heap().allocate(sizeof(std::int32_t));
  *static_cast<std::int32_t*>(io->data) = 1;
  io->len = kOneInteger;
  return HOST_OK;
}

// Through a pointer that the compiler cannot see through, as a plug-in calls the host.
PFN_ACTIONDLL volatile bareEntry = AnswerOneInteger;

void RoundTrips(std::size_t count) {
  for (std::size_t call = 0; call < count; ++call) {
    HostData io{0, nullptr};
    bareEntry(kFirstLiveSlot, HOST_GET_VAR_KIND, "BENCH_VALUE_0", &io);
    Heap().free(io.data);
  }
}

// Storage reserved at once, no redrawing until every entry is in, and each entry at the end, where a sorted
// style would search for its place.
void Fill(HWND combo, const std::vector<std::wstring>& entries) {
  constexpr auto kAtTheEnd = static_cast<WPARAM>(-1);
  std::size_t characters = 0;
  for (const std::wstring& entry : entries) characters += entry.size() + 1;
  SendMessageW(combo, WM_SETREDRAW, FALSE, 0);
  SendMessageW(combo, CB_INITSTORAGE, entries.size(), characters * sizeof(wchar_t));
  for (const std::wstring& entry : entries)
    SendMessageW(combo, CB_INSERTSTRING, kAtTheEnd, reinterpret_cast<LPARAM>(entry.c_str()));
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  SendMessageW(combo, WM_SETREDRAW, TRUE, 0);
}

}  // namespace

DialogShape ShapeOf(HWND dialog) {
  DialogShape shape;
  RECT bounds{};
  GetWindowRect(dialog, &bounds);
  shape.size = {bounds.right - bounds.left, bounds.bottom - bounds.top};
  shape.visible = IsWindowVisible(dialog) != FALSE;
  for (const HWND control : VisibleControls(dialog)) {
    if (ClassOf(control) != WC_COMBOBOXA) continue;
    ListShape list;
    // A combo box hands its scroll bar to its list, which shows it once the entries no longer fit. The bare
    // box has the same bar and a list of the same height, so that it too pays for showing the bar.
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    GetComboBoxInfo(control, &parts);
    const auto listStyle = static_cast<DWORD>(GetWindowLongW(parts.hwndList, GWL_STYLE));
    list.style =
        (static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & ~WS_VISIBLE) | (listStyle & WS_VSCROLL);
    RECT dropped{};
    GetWindowRect(control, &bounds);
    GetWindowRect(parts.hwndList, &dropped);
    list.size = {bounds.right - bounds.left, bounds.bottom - bounds.top + dropped.bottom - dropped.top};
    const auto count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
    for (int entry = 0; entry < count; ++entry) {
      std::wstring text(static_cast<std::size_t>(SendMessageW(control, CB_GETLBTEXTLEN, entry, 0)), L'\0');
      SendMessageW(control, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(text.data()));
      list.entries.push_back(std::move(text));
    }
    shape.lists.push_back(std::move(list));
  }
  return shape;
}

double FloorSeconds(const DialogShape& shape) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | (shape.visible ? WS_VISIBLE : 0), 0, 0,
                                      shape.size.cx, shape.size.cy, nullptr, nullptr, instance, nullptr);
  std::vector<HWND> combos;
  for (const ListShape& list : shape.lists) {
    combos.push_back(CreateWindowExW(0, WC_COMBOBOXW, L"", list.style | WS_CHILD | WS_VISIBLE, 0, 0,
                                     list.size.cx, list.size.cy, window, nullptr, instance, nullptr));
  }
  const double seconds = SecondsOf([&] {
    for (std::size_t list = 0; list < combos.size(); ++list) Fill(combos[list], shape.lists[list].entries);
    RoundTrips(shape.hostCalls);
  });
  DestroyWindow(window);
  return seconds;
}

}  // namespace orv::sim
