#include "ui/ScrollingDialog.h"

#include <algorithm>

namespace orv {
namespace {

constexpr int kLineStep = 10;

// Read from the template, because Windows cuts a window that is taller than the screen as it creates it.
int DesignedHeight(HWND dialog, int templateId) {
  constexpr std::size_t kHeightWord = 12;  // Of a DIALOGEX template.
  const HRSRC resource = FindResourceW(ResourceModule(), MAKEINTRESOURCEW(templateId), RT_DIALOG);
  const auto* words = static_cast<const WORD*>(LockResource(LoadResource(ResourceModule(), resource)));
  RECT rect{0, 0, 0, words[kHeightWord]};
  MapDialogRect(dialog, &rect);
  return rect.bottom;
}

}  // namespace

ScrollingDialog::ScrollingDialog(int templateId, Text title)
    : ScrollingDialog(templateId, std::move(title), true) {}

ScrollingDialog::ScrollingDialog(int templateId, Text title, bool scrolls)
    : CDialog(templateId, std::move(title)), scrolls_(scrolls) {
  if (scrolls_) OnCreated([this] { FitToDesktop(); });
}

void ScrollingDialog::FitToDesktop() {
  RECT window{};
  RECT desktop{};
  GetWindowRect(hwnd(), &window);
  GetWindowRect(GetDesktopWindow(), &desktop);
  totalHeight_ = DesignedHeight(hwnd(), templateId());
  const int frameHeight = window.bottom - window.top - ClientRect().bottom;
  fullSize_ = {window.right - window.left, totalHeight_ + frameHeight};

  const int height = std::min(fullSize_.cy, (desktop.bottom - desktop.top) * 3 / 4);
  SetWindowPos(hwnd(), nullptr, 0, 0, fullSize_.cx, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  OnSize(ClientRect().bottom);
}

std::optional<LRESULT> ScrollingDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!scrolls_) return CDialog::OnMessage(message, wParam, lParam);
  switch (message) {
    case WM_VSCROLL: OnVScroll(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_SIZE: OnSize(HIWORD(lParam)); return 0;
    case WM_SIZING: OnSizing(wParam, *reinterpret_cast<RECT*>(lParam)); return TRUE;
    default: return CDialog::OnMessage(message, wParam, lParam);
  }
}

void ScrollingDialog::OnVScroll(int request, int thumb) {
  switch (request) {
    case SB_LINEUP: return ScrollTo(position_ - kLineStep);
    case SB_LINEDOWN: return ScrollTo(position_ + kLineStep);
    case SB_PAGEUP: return ScrollTo(position_ - pageHeight_);
    case SB_PAGEDOWN: return ScrollTo(position_ + pageHeight_);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return ScrollTo(thumb);
    default: return;
  }
}

void ScrollingDialog::OnSize(int height) {
  pageHeight_ = height;
  SCROLLINFO bar{};
  bar.cbSize = sizeof bar;
  bar.fMask = SIF_RANGE | SIF_PAGE;
  if (pageHeight_ < totalHeight_) {
    bar.nMax = totalHeight_ - 1;
    bar.nPage = static_cast<UINT>(pageHeight_);
  }
  SetScrollInfo(hwnd(), SB_VERT, &bar, TRUE);
  ScrollTo(position_);
}

void ScrollingDialog::OnSizing(WPARAM edge, RECT& rect) const {
  if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT) {
    rect.right = rect.left + fullSize_.cx;
  } else {
    rect.left = rect.right - fullSize_.cx;
  }
  if (rect.bottom - rect.top <= fullSize_.cy) return;
  if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) {
    rect.bottom = rect.top + fullSize_.cy;
  } else {
    rect.top = rect.bottom - fullSize_.cy;
  }
}

void ScrollingDialog::ScrollTo(int position) {
  position = std::clamp(position, 0, std::max(0, totalHeight_ - pageHeight_));
  const int move = position - std::exchange(position_, position);
  if (move == 0) return;
  SetScrollPos(hwnd(), SB_VERT, position, TRUE);
  ScrollWindow(hwnd(), 0, -move, nullptr, nullptr);
}

}  // namespace orv
