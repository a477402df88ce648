#pragma once

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "ui/CWnd.h"
#include "ui/DialogKeys.h"
#include "ui/Texts.h"

namespace orv {

class CDialog;

// A control of a dialog, found by its id: it can be a member, built before the window exists.
class Control : public CWnd {
 public:
  Control(CDialog& dialog, int id) : dialog_(dialog), id_(id) {}

  HWND hwnd() const override;
  int id() const { return id_; }

  // For check boxes and radio buttons.
  bool IsChecked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
  void SetChecked(bool checked) const { Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }
  // Whether Tab stops here. In a group of radio buttons it should stop at the checked one only: a radio
  // button that takes the focus unchecked clicks itself.
  void SetTabStop(bool stops) const;

 protected:
  CDialog& dialog() const { return dialog_; }

 private:
  CDialog& dialog_;
  int id_;
};

// A dialog from the plug-in's resources: modal, modeless, or a page of another. A derived class binds its
// controls in its constructor and fills them in OnInitDialog.
class CDialog : public CWnd {
 public:
  using Handler = std::function<void()>;

  // Without a title the template's caption stays.
  explicit CDialog(int templateId, Text title = {});
  CDialog(const CDialog&) = delete;
  CDialog& operator=(const CDialog&) = delete;
  ~CDialog() override;

  // True when the user confirmed. A dialog that cannot be created counts as cancelled.
  bool DoModal();
  // The window is visible only if its template says so.
  bool Create();
  bool CreatePage(const CDialog& parent);
  // Moves a page onto a control of its parent dialog, such as a hidden frame drawn where the pages go, and
  // after that control in the tab order.
  void PlaceOver(const CWnd& placeholder) const;

  // Closes the dialog from outside, as cancelled. A modal one ends when its loop next runs.
  void Dismiss();
  // False from the moment the dialog is told to close: a handler that showed a message or called the host
  // asks this before it goes on.
  bool IsOpen() const { return window_ && !closing_; }

  HWND hwnd() const override { return window_; }
  Control Item(int id) { return {*this, id}; }
  const Text& title() const { return title_; }
  void SetTitle(Text title);

  // --- Bindings
  void OnCreated(Handler handler);  // Before OnInitDialog.
  void OnFailure(Handler handler);  // An exception dismissed the dialog.
  // As a modal dialog closes confirmed, while it is still on the screen, so that a box shown from there has
  // the dialog under it. Once.
  void OnConfirmed(Handler handler);
  void OnClick(int id, Handler handler);
  void OnCommand(int id, UINT code, Handler handler);
  void OnNotify(int id, UINT code, std::function<LRESULT(NMHDR&)> handler);
  void OnScroll(int id, Handler handler);
  void OnColor(int id, std::function<HBRUSH(HDC)> handler);
  // `step` is 1 for the upper arrow and -1 for the lower, however long it is held.
  void OnSpin(int id, std::function<void(int step)> handler);
  // The help pop-up of each control, and of all the others.
  void SetHelp(std::map<int, TextId> texts, std::optional<TextId> otherwise = std::nullopt);

 protected:
  virtual void OnInitDialog() {}
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  // Dismiss() is about to close the dialog: the last chance to stop what it started on the machine.
  virtual void OnDismiss() {}
  // For messages that no binding covers. Nothing leaves the message to Windows.
  virtual std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // Ends a modal dialog, hides a modeless one.
  void EndDialog(int result);
  // Windows' own handling of a message, at once: for a handler that acts after it.
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);
  int templateId() const { return templateId_; }

 private:
  using ControlEvent = std::pair<int, UINT>;

  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Prepare(bool modal);
  bool Initialise(HWND window);
  void PlaceModal(const RECT& created) const;
  void Detach();
  std::optional<LRESULT> Route(UINT message, WPARAM wParam, LPARAM lParam);
  bool ShowHelp(const HELPINFO& request) const;

  int templateId_;
  Text title_;
  HWND window_ = nullptr;
  bool modal_ = false;
  bool closing_ = false;
  std::optional<UINT> defaulting_;  // The message that Windows' own handling is about to pass back to us.
  std::optional<DialogKeys> keys_;

  std::vector<Handler> created_;
  Handler failed_;
  Handler confirmed_;
  std::map<ControlEvent, Handler> commands_;
  std::map<ControlEvent, std::function<LRESULT(NMHDR&)>> notifications_;
  std::map<int, Handler> scrolls_;
  std::map<int, std::function<HBRUSH(HDC)>> colors_;
  std::map<int, TextId> help_;
  std::optional<TextId> defaultHelp_;
};

}  // namespace orv
