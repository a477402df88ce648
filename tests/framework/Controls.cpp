// The class layer, linked into this program and run on its own templates.

#include <windows.h>

#include <shellapi.h>

#include "dialogs/CVekReport.h"
#include "dialogs/WordSlider.h"
#include "framework/resource.h"
#include "simulator/HostWindow.h"
#include "simulator/Imports.h"
#include "support/PluginTest.h"
#include "ui/Boundary.h"
#include "ui/CColorStatic.h"
#include "ui/CStaticLink.h"
#include "ui/IntegerEdit.h"
#include "ui/MainWindow.h"
#include "ui/Picture.h"
#include "ui/ScrollingDialog.h"

namespace orv::sim {
namespace {

// Sends this program's own calls of a Windows function elsewhere for a while.
class Redirection {
 public:
  Redirection(const wchar_t* library, const char* function, FARPROC replacement)
      : function_(function), original_(GetProcAddress(GetModuleHandleW(library), function)) {
    RedirectImport(OwnModule(), function, replacement);
  }
  ~Redirection() { RedirectImport(OwnModule(), function_, original_); }

 private:
  const char* function_;
  FARPROC original_;
};

Names shown;  // Message texts, or the links that were tried.

int WINAPI RecordMessage(HWND, LPCWSTR text, LPCWSTR, UINT) {
  shown.push_back(ToUtf8(text));
  return IDOK;
}

HINSTANCE WINAPI RefuseLink(HWND, LPCWSTR, LPCWSTR link, LPCWSTR, LPCWSTR, int) {
  shown.push_back(ToUtf8(link));
  return nullptr;
}

Names modulesAsked;  // The modules from which a cursor was loaded, and the cursors' ids.
bool helpProgramFound = false;

HMODULE WINAPI LoadHelpProgram(LPCWSTR name, HANDLE, DWORD flags) {
  modulesAsked.push_back(ToUtf8(name));
  static const auto load =
      FindEntry<decltype(&LoadLibraryExW)>(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryExW");
  return helpProgramFound ? load(L"user32.dll", nullptr, flags) : nullptr;
}

HCURSOR WINAPI LoadAnyCursor(HINSTANCE module, LPCWSTR id) {
  if (module) modulesAsked.push_back(std::to_string(reinterpret_cast<UINT_PTR>(id)));
  static const auto load = FindEntry<decltype(&LoadCursorW)>(GetModuleHandleW(L"user32.dll"), "LoadCursorW");
  return load(nullptr, IDC_CROSS);
}

class Controls : public testing::Test {
 protected:
  Controls() { shown.clear(); }

  Dialog Open() {
    EXPECT_TRUE(window.Create());
    return {window.hwnd(), IDD_CONTROLS};
  }

  FaultCheck faults;
  SimulatedUser user;
  CDialog window{IDD_CONTROLS};
};

TEST_F(Controls, ADialogThatCannotBeCreatedIsCancelled) { EXPECT_FALSE(CDialog(IDD_MISSING).DoModal()); }

TEST_F(Controls, AModelessDialogAnswersTabWithoutHelpFromTheLoop) {
  Dialog dialog = Open();
  EXPECT_EQ(dialog.FocusedId(), IDC_NUMBER);
  dialog.Press(VK_TAB);
  EXPECT_EQ(dialog.FocusedId(), IDC_SLIDER);
}

TEST_F(Controls, WhatAnInnerCallDiscardsOutlivesTheOuterCall) {
  auto object = std::make_shared<int>();
  const std::weak_ptr watch = object;
  Guarded([&] {
    Guarded([&] { FreeWhenIdle(std::move(object)); });
    EXPECT_FALSE(watch.expired());
  });
  EXPECT_TRUE(watch.expired());
}

#ifndef ORV_CHECKED
TEST_F(Controls, AnExceptionInAHandlerClosesTheDialog) {
  bool failed = false;
  window.OnSpin(IDC_SPIN, [](int) { throw std::bad_alloc(); });
  window.OnFailure([&] { failed = true; });
  Open().Spin(IDC_SPIN, 1);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(window.hwnd());
}
#endif

TEST_F(Controls, AnIntegerEditSaysWhyItRefuses) {
  const Redirection boxes(L"user32.dll", "MessageBoxW", AsEntry(RecordMessage));
  const IntegerEdit edit(window, IDC_NUMBER);
  Dialog dialog = Open();
  dialog.Type(IDC_NUMBER, " 1000 ");
  EXPECT_EQ(edit.ReadBetween(0, 1000), 1000);
  for (const char* text : {"", "12.5", "1001", "4294967297", "99999999999999999999999"}) {
    dialog.Type(IDC_NUMBER, text);
    EXPECT_FALSE(edit.ReadBetween(0, 1000)) << text;
  }
  dialog.Type(IDC_NUMBER, "-1");
  EXPECT_FALSE(edit.ReadUnsigned());
  const std::string between = "Enter an integer between 0 and 1000.";
  EXPECT_THAT(shown, ElementsAre("Enter an integer.", "Enter an integer.", between, between, between,
                                 "Enter a positive integer."));
  EXPECT_EQ(dialog.FocusedId(), IDC_NUMBER);
}

TEST_F(Controls, AWordSliderMovesOnlyByHandAndNeverWraps) {
  std::vector<int> changes;
  WordSlider slider(window, IDC_SLIDER, IDC_SPIN, [&](Word value) { changes.push_back(value); });
  Dialog dialog = Open();
  slider.Show(50000, {-10, 100000});
  RedrawWindow(window.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_EQ(dialog.Position(IDC_SLIDER), 50000);
  EXPECT_THAT(changes, IsEmpty());

  dialog.Spin(IDC_SPIN, -1);
  dialog.Slide(IDC_SLIDER, 100000);
  dialog.Spin(IDC_SPIN, 1);
  EXPECT_EQ(changes.front(), 49999);
  EXPECT_EQ(changes.back(), 65535);
}

TEST_F(Controls, AWordSliderStepsOneAtATimeFromAValueOutsideItsRange) {
  std::vector<int> changes;
  WordSlider slider(window, IDC_SLIDER, IDC_SPIN, [&](Word value) { changes.push_back(value); });
  Dialog dialog = Open();
  slider.Show(150, {0, 100});
  dialog.Spin(IDC_SPIN, 1);
  dialog.Spin(IDC_SPIN, -1);
  slider.Show(5, {10, 100});
  dialog.Spin(IDC_SPIN, -1);
  dialog.Spin(IDC_SPIN, 1);
  EXPECT_THAT(changes, ElementsAre(149, 6));
}

// A paint tells a value only when it finds the thumb moved: once for a value that the range pulls in, and
// never for one whose range could not be read.
TEST_F(Controls, AWordSliderThatFollowsItsThumbTellsOnlyAMove) {
  std::vector<int> changes;
  WordSlider slider(window, IDC_SLIDER, IDC_SPIN, [&](Word value) { changes.push_back(value); });
  slider.FollowThumb(window);
  Open();
  const auto paintTwice = [&] {
    for (int paint = 0; paint < 2; ++paint)
      RedrawWindow(window.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  };
  slider.Show(50, {0, 100});
  paintTwice();
  EXPECT_THAT(changes, IsEmpty());
  slider.Show(150, {0, 100});
  paintTwice();
  EXPECT_THAT(changes, ElementsAre(100));
  slider.Show(150, {0, 0}, false);
  paintTwice();
  EXPECT_THAT(changes, ElementsAre(100));
}

TEST_F(Controls, AColorStaticIsWhiteOnlyWhileEnabledAndActive) {
  CColorStatic field(window, IDC_FIELD);
  Open();
  const Owned<HDC, DeleteDC> dc(CreateCompatibleDC(nullptr));
  const auto isWhite = [&] {
    return window.Send(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()), field.hwnd()) ==
           reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  };
  EXPECT_TRUE(isWhite());
  field.SetActive(false);
  EXPECT_FALSE(isWhite());
  field.SetActive(true);
  field.Enable(false);
  EXPECT_FALSE(isWhite());
}

TEST_F(Controls, ALinkTriesItsThreeSourcesOnce) {
  const Redirection shell(L"shell32.dll", "ShellExecuteW", AsEntry(RefuseLink));
  const CStaticLink link(window, IDC_LINK, L"the link");
  Open();
  link.Send(WM_LBUTTONDOWN);
  link.Send(WM_LBUTTONDOWN);
  EXPECT_THAT(shown, ElementsAre("the link", "the text", "the string"));
}

// A link shows the help program's hand, which the plug-in looks for once for all its links, in whichever
// dialog. (The program holds one copy for its life, so that the arrow shown without the hand cannot be
// shown here too.)
TEST_F(Controls, EveryLinkShowsTheOneHandOfTheHelpProgram) {
  const Redirection library(L"kernel32.dll", "LoadLibraryExW", AsEntry(LoadHelpProgram));
  const Redirection cursor(L"user32.dll", "LoadCursorW", AsEntry(LoadAnyCursor));
  modulesAsked.clear();
  helpProgramFound = true;
  std::vector<HCURSOR> cursors;
  for (int opened = 0; opened < 2; ++opened) {
    CDialog dialog(IDD_CONTROLS);
    const CStaticLink link(dialog, IDC_LINK, L"the link");
    ASSERT_TRUE(dialog.Create());
    for (int move = 0; move < 2; ++move) {
      EXPECT_EQ(
          link.Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(link.hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
          TRUE);
      cursors.push_back(GetCursor());
    }
  }
  EXPECT_THAT(modulesAsked, ElementsAre("winhlp32.exe", "106"));
  EXPECT_THAT(cursors, testing::Each(cursors.front()));
}

TEST_F(Controls, ARejectedPictureIsNoPicture) {
  Picture picture;
  EXPECT_FALSE(picture.LoadPictureFromFile(std::as_bytes(std::span("This is no picture of any kind."))));
  EXPECT_FALSE(picture.LoadPictureResource(IDD_MISSING));
  EXPECT_EQ(picture.GetPictureSize().cx, 0);
}

// A modal dialog that notes where it is once it shows, then closes; it may move itself as it starts.
class PlacedDialog : public CDialog {
 public:
  // `inner` opens from inside this one once it shows.
  explicit PlacedDialog(std::optional<POINT> moveTo = {}, PlacedDialog* inner = nullptr)
      : CDialog(IDD_CONTROLS), moveTo_(moveTo), inner_(inner) {}
  POINT opened{};
  HWND shown = nullptr;
  HWND owner = nullptr;
  bool ownerEnabled = true;
  bool hostEnabled = true;

 private:
  static constexpr UINT kShown = WM_APP;

  void OnInitDialog() override {
    if (moveTo_) SetWindowPos(hwnd(), nullptr, moveTo_->x, moveTo_->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PostMessageW(hwnd(), kShown, 0, 0);
  }
  std::optional<LRESULT> OnMessage(UINT message, WPARAM, LPARAM) override {
    if (message != kShown) return std::nullopt;
    RECT bounds{};
    GetWindowRect(hwnd(), &bounds);
    opened = {bounds.left, bounds.top};
    shown = hwnd();
    owner = GetWindow(hwnd(), GW_OWNER);
    ownerEnabled = IsWindowEnabled(owner);
    hostEnabled = IsWindowEnabled(HostMainWindow());
    if (inner_) inner_->DoModal();
    EndDialog(IDCANCEL);
    return 0;
  }

  std::optional<POINT> moveTo_;
  PlacedDialog* inner_;
};

RECT BoundsOf(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return bounds;
}

RECT WorkArea(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

TEST_F(Controls, AModalDialogOpensCentredOnItsOwnerWithinTheWorkArea) {
  const HostWindow owner;
  const RECT shape = BoundsOf(Open().hwnd());  // The same template, for its size.
  DestroyWindow(window.hwnd());                // Open, it would own the next modal dialog.
  const SIZE size = {shape.right - shape.left, shape.bottom - shape.top};
  PlacedDialog centred;
  centred.DoModal();
  const RECT& host = HostWindow::kBounds;
  EXPECT_EQ(centred.opened.x, (host.left + host.right) / 2 - size.cx / 2);
  EXPECT_EQ(centred.opened.y, (host.top + host.bottom) / 2 - size.cy / 2);

  // An owner that reaches past the top left of the work area keeps the dialog within it.
  const RECT area = WorkArea(owner.hwnd());
  SetWindowPos(owner.hwnd(), nullptr, area.left - 300, area.top - 300, 400, 400, SWP_NOZORDER);
  PlacedDialog pushedBack;
  pushedBack.DoModal();
  EXPECT_EQ(pushedBack.opened.x, area.left);
  EXPECT_EQ(pushedBack.opened.y, area.top);

  PlacedDialog placed(POINT{30, 40});
  placed.DoModal();
  EXPECT_EQ(placed.opened.x, 30);
  EXPECT_EQ(placed.opened.y, 40);
}

// As the class library's dialog does when no parent is named: a dialog opened from inside another is that
// one's, which it disables with the host's window, and it centres on it.
TEST_F(Controls, AModalDialogOpenedFromInsideAnotherIsOwnedByItAndCentresOnIt) {
  const HostWindow host;
  PlacedDialog inner;
  PlacedDialog outer(POINT{30, 40}, &inner);
  outer.DoModal();
  EXPECT_EQ(outer.owner, host.hwnd());
  ASSERT_NE(inner.shown, nullptr);
  EXPECT_EQ(inner.owner, outer.shown);
  EXPECT_FALSE(inner.ownerEnabled);
  EXPECT_FALSE(inner.hostEnabled);
  EXPECT_EQ(inner.opened.x, 30);  // The same template: centred on the outer one, it covers it.
  EXPECT_EQ(inner.opened.y, 40);
  EXPECT_TRUE(IsWindowEnabled(host.hwnd()));
}

INT_PTR CALLBACK Inert(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// Where Windows itself puts it.
TEST_F(Controls, AModelessDialogKeepsItsPlace) {
  const HostWindow owner;
  const HWND bare =
      CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_CONTROLS), owner.hwnd(), Inert, 0);
  const RECT expected = BoundsOf(bare);
  DestroyWindow(bare);
  const RECT opened = BoundsOf(Open().hwnd());
  EXPECT_EQ(opened.left, expected.left);
  EXPECT_EQ(opened.top, expected.top);
}

TEST_F(Controls, ATallDialogFitsTheScreenAndScrollsToItsLastLine) {
  ScrollingDialog tall(IDD_TALL);
  ASSERT_TRUE(tall.Create());
  RECT opened{};
  GetWindowRect(tall.hwnd(), &opened);
  EXPECT_EQ(opened.bottom - opened.top, GetSystemMetrics(SM_CYSCREEN) * 3 / 4);

  tall.Send(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(GetScrollPos(tall.hwnd(), SB_VERT), 10);
  for (int page = 0; page < 20; ++page) tall.Send(WM_VSCROLL, SB_PAGEDOWN);
  RECT line{};
  GetWindowRect(tall.Item(IDC_FIELD).hwnd(), &line);
  MapWindowPoints(nullptr, tall.hwnd(), reinterpret_cast<POINT*>(&line), 2);
  EXPECT_NEAR(line.bottom, tall.ClientRect().bottom, 1);

  RECT dragged = opened;
  dragged.left -= 50;
  tall.Send(WM_SIZING, WMSZ_LEFT, &dragged);
  EXPECT_EQ(dragged.right - dragged.left, opened.right - opened.left);
}

TEST_F(Controls, AReportListsItsBlocksInOrder) {
  Host host(nullptr, kLiveSlot);
  CVekReport report(host, {IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE, ReportForm::Blocks});
  report.Open();
  const Dialog seen(FindWindowW(nullptr, L"Errors Machine"), IDD_REPORT);
  report.AddLine(L"MAP1");
  report.AddLine(L"MAP2");
  report.SetLine(2, L"No such line");
  EXPECT_FALSE(seen.IsOpen());

  report.SetLine(1, L"A\nB");
  report.SetText(L"General");
  report.SetOrderText(L"Order");
  EXPECT_THAT(seen.Rows(IDC_REPORT_LIST), ElementsAre("Order", "", "General", "", "MAP2", "A", "B", ""));
  report.SetText(L"");
  report.SetOrderText(L"");
  EXPECT_TRUE(seen.IsOpen());
  report.SetLine(1, L"");
  EXPECT_FALSE(seen.IsOpen());
}

}  // namespace
}  // namespace orv::sim
