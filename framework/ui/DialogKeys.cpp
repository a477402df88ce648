#include "ui/DialogKeys.h"

namespace orv {
namespace {

constexpr wchar_t kServedByProperty[] = L"OrvaneDialogKeys";

// One hook serves all the dialogs of this plug-in; its address tells them from another plug-in's.
HHOOK hook = nullptr;
int dialogCount = 0;

LRESULT CALLBACK OnGetMessage(int code, WPARAM removal, LPARAM data) {
  MSG& message = *reinterpret_cast<MSG*>(data);
  if (code == HC_ACTION && removal == PM_REMOVE && message.message >= WM_KEYFIRST &&
      message.message <= WM_KEYLAST) {
    const HWND dialog = GetAncestor(message.hwnd, GA_ROOT);
    if (GetPropW(dialog, kServedByProperty) == &hook && IsDialogMessageW(dialog, &message)) {
      message.message = WM_NULL;
    }
  }
  return CallNextHookEx(nullptr, code, removal, data);
}

}  // namespace

DialogKeys::DialogKeys(HWND dialog) : dialog_(dialog) {
  SetPropW(dialog_, kServedByProperty, &hook);
  if (dialogCount++ == 0)
    hook = SetWindowsHookExW(WH_GETMESSAGE, OnGetMessage, nullptr, GetCurrentThreadId());
}

DialogKeys::~DialogKeys() {
  RemovePropW(dialog_, kServedByProperty);
  if (--dialogCount == 0) UnhookWindowsHookEx(hook);
}

}  // namespace orv
