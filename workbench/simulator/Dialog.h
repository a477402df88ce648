#pragma once

#include <windows.h>

#include <functional>

#include "simulator/Payload.h"

namespace orv::sim {

std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);
std::string TextOf(HWND window);
std::string ClassOf(HWND window);
std::vector<HWND> VisibleControls(HWND dialog);  // Those of its pages too, in tab order.
std::vector<HWND> ProcessWindows();              // This process's top-level and message-only windows.

// A plug-in's dialog as its user sees and operates it. Texts are UTF-8. Operating a control that is
// missing, hidden or disabled does nothing and is a fault.
class Dialog {
 public:
  Dialog(HWND window, int templateId) : window_(window), templateId_(templateId) {}

  HWND hwnd() const { return window_; }
  int templateId() const { return templateId_; }
  HWND Item(int id) const;  // On any page; a visible one first.

  // --- Looking
  bool IsOpen() const { return IsWindowVisible(window_); }
  std::string Title() const { return TextOf(window_); }
  std::string Text(int id) const;  // Of a combo box, its selected entry.
  bool IsEnabled(int id) const { return IsWindowEnabled(Item(id)); }
  bool IsVisible(int id) const { return IsWindowVisible(Item(id)); }
  bool IsChecked(int id) const;
  Names Entries(int combo) const;
  Names Rows(int list, int column = 0) const;
  Names Tabs(int tabs) const;
  int SelectedTab(int tabs) const;
  int Position(int sliderOrProgressBar) const;
  int FocusedId() const { return GetDlgCtrlID(GetFocus()); }

  // --- Operating
  void Paint() const;  // At once, the controls too, as Windows does once the dialog shows.
  void Click(int button);
  void Ok() { Click(IDOK); }
  void Cancel() { Click(IDCANCEL); }
  void Press(int virtualKey);                    // Through the message queue, as a keyboard does.
  void Type(int edit, const std::string& text);  // Replaces the text, then leaves the field.
  void Choose(int combo, const std::string& entry);
  void ChooseIndex(int combo, int index);
  void Slide(int slider, int position);
  void Spin(int upDown, int steps);  // Positive steps press the upper arrow.
  void SelectTab(int tabs, int index);
  // With the cursor on the tab, or beside the tabs for -1.
  void RightClickTab(int tabs, int index);
  std::string Help(int id);  // The pop-up's text; empty when none appears.

  // The control, if a user could operate it.
  HWND Reach(int id) const;
  // Sends the control's parent a notification from it.
  static LRESULT Notify(HWND control, UINT code, NMHDR& header);
  static void Command(HWND control, UINT code);

 private:
  HWND window_;
  int templateId_;
};

using Script = std::function<void(Dialog&)>;

}  // namespace orv::sim
