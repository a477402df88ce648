#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "conformance/Conformance.h"
#include "host/Encoding.h"
#include "simulator/HostWindow.h"

namespace orv::sim {
namespace {

enum class Rows {
  None,      // No report at all.
  Joined,    // Its texts run on from one to the next.
  Separated  // Each block of texts ends with an empty row.
};

// What the host and the user read of each plug-in before it does anything: its version block, its error
// report's template and rows, and what it sends with a caption request.
struct Declared {
  const char* name;
  int version;  // Major in the high half, minor in the low.
  const char* comments;
  Rows rows = Rows::None;
  int report = 0;
  int frame = 0;
  int list = 0;
  int scaleInputs = 0;  // The shared scale input dialog's template; 0 for a plug-in without it.
  Payload captions = 0;
};

const Payload kNoRequest;

// The windows that place themselves as they open, with the reason.
struct PlacesItself {
  const char* plugin;
  int dialog;
  const char* reason;
};
const PlacesItself kPlacesItself[] = {
    {"OrvKnk", 1016, "the correction map editor opens in the top left corner of the screen"},
};

bool PlacesItselfAsItOpens(int dialog) {
  return std::ranges::any_of(kPlacesItself, [&](const PlacesItself& row) {
    return row.plugin == TheSample().name && row.dialog == dialog;
  });
}

const Declared kDeclared[] = {
    {"OrvPil", 0x10000, "Pilot modules management", Rows::Separated, 1010, 1000, 1001, 1012},
    {"OrvCal", 0x10000, "Engine management calibrations", Rows::Separated, 1014, 1104, 1105, 0, kNoRequest},
    {"OrvXcan", 0x10001, "Auxiliary X-CAN management", Rows::Separated, 1009, 1000, 1001},
    {"OrvKnk", 0x10000, "Knock detection management", Rows::Joined, 1010, 1024, 1025},
    {"OrvPid", 0x10000, "Auxiliary PID management", Rows::Separated, 1010, 1000, 1001, 1012},
    {"OrvYcan", 0x10000, "Auxiliary Y-CAN management", Rows::Separated, 1009, 1000, 1001},
    // Its report's captions go without a request; the captions of its refusals carry the integer 0.
    {"DylSrn", 0x10002, "RPM sensors management", Rows::Separated, 1010, 1081, 1079, 0, kNoRequest},
    {"OrvVit", 0x10000, "Speed measurement management", Rows::Separated, 1010, 1000, 1001, 1012},
    {"OrvDep", 0x10000, "Engine overshoot recording management", Rows::Separated, 1010, 1000, 1001},
    {"OrvApr", 0x10000, "Self learning management", Rows::Joined, 1010, 1000, 1001},
    {"OrvPtl", 0x10000, "Vehicle speed control management", Rows::Joined, 1010, 1000, 1001, 1011},
    {"OrvMds", 0x10000, "Supplementary modifications management", Rows::Separated, 1009, 1014, 1015, 0,
     kNoRequest},
    {"OrvCtc", 0x10001, "Traction control management", Rows::Joined, 1010, 1000, 1001, 1011},
    {"OrvFfl", 0x10000, "Fuel consumption management", Rows::Joined, 1009, 1014, 1015},
    {"OrvLim", 0x10001, "Engine RPM limiter management", Rows::Joined, 1009, 1014, 1015, 1010},
    {"OrvTur", 0x10000, "Turbo packs management", Rows::Separated, 1010, 1000, 1001, 1012},
    {"OrvCmp", 0x10000, "Engine complementary commands management", Rows::Separated, 1010, 1000, 1001, 1012,
     kNoRequest},
    {"OrvTmo", 0x10000, "Engine commands test management", Rows::Joined, 1009, 1014, 1015},
    {"OrvPmf", 0x10000, "Fuel pressure configuration management", Rows::Joined, 1009, 1014, 1015, 1010},
    {"OrvBng", 0x10000, "Bang-bang management", Rows::Joined, 1010, 1000, 1001, 1012},
    {"DylMis", 0x10001, "Engine complementary management"},
    {"OrvWhl", 0x10000, "Driving wheels management", Rows::Joined, 1010, 1000, 1001},
    {"DylLoad", 0x10000, "Engine load display management"},
    {"OrvRsw", 0x10000, "Race switch management", Rows::Joined, 1009, 1000, 1001, 0, kNoRequest},
    {"OrvMrg", 0x10000, "Rev averaging management", Rows::Joined, 1010, 1000, 1001, 1012},
    {"OrvCnv", 0x10000, "Engine management map conversion", Rows::None, 0, 0, 0, 0, kNoRequest},
    {"OrvPrt", 0x10000, "Engine protections management"},
    {"R52Disp", 0x10001, "Orvane display management"},
};

const Declared& TheDeclared() {
  const auto found =
      std::ranges::find_if(kDeclared, [](const Declared& row) { return row.name == TheSample().name; });
  if (found == std::end(kDeclared)) throw std::out_of_range(TheSample().name + " is not declared");
  return *found;
}

struct VersionBlock {
  VS_FIXEDFILEINFO fixed{};
  std::vector<std::pair<WORD, WORD>> translations;  // Language and code page.
  std::string comments;
  std::string description;
};

VersionBlock ReadVersionBlock(const std::wstring& path) {
  std::vector<std::byte> block(GetFileVersionInfoSizeW(path.c_str(), nullptr));
  if (block.empty() || !GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()))
    throw std::runtime_error("no version block in " + Narrow(path));
  VersionBlock read;
  void* value = nullptr;
  UINT size = 0;
  if (VerQueryValueW(block.data(), L"\\", &value, &size) && size >= sizeof(read.fixed))
    read.fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
  if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &size)) {
    const auto* pairs = static_cast<const WORD*>(value);
    for (UINT i = 0; i + 1 < size / sizeof(WORD); i += 2)
      read.translations.emplace_back(pairs[i], pairs[i + 1]);
  }
  if (read.translations.empty()) return read;
  wchar_t folder[32];
  swprintf(folder, 32, L"\\StringFileInfo\\%04X%04X\\", read.translations[0].first,
           read.translations[0].second);
  const auto text = [&](const wchar_t* key) {
    return VerQueryValueW(block.data(), (folder + std::wstring(key)).c_str(), &value, &size) && size > 0
               ? Narrow(static_cast<const wchar_t*>(value))
               : std::string();
  };
  read.comments = text(L"Comments");
  read.description = text(L"FileDescription");
  return read;
}

std::string Dotted(DWORD high, DWORD low) {
  return std::to_string(HIWORD(high)) + '.' + std::to_string(LOWORD(high)) + '.' +
         std::to_string(HIWORD(low)) + '.' + std::to_string(LOWORD(low));
}

// The window style that a dialog template gives, or nothing when the DLL has no such template.
std::optional<DWORD> TemplateStyle(HMODULE module, int dialog) {
  const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(dialog), RT_DIALOG);
  if (!resource) return std::nullopt;
  const auto* words = static_cast<const WORD*>(LockResource(LoadResource(module, resource)));
  constexpr WORD kExtended = 0xFFFF;
  DWORD style = 0;
  // An extended template: version, signature, help id and extended style come before the style.
  std::memcpy(&style, words[1] == kExtended ? words + 6 : words, sizeof(style));
  return style;
}

constexpr DWORD kPlacingStyles = DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN;

std::pair<LONG, LONG> TopLeft(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return {bounds.left, bounds.top};
}

INT_PTR CALLBACK Inert(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// Where Windows itself puts a window of the template under that owner.
std::pair<LONG, LONG> WhereWindowsPuts(HMODULE module, const Dialog& window) {
  const HWND bare = CreateDialogParamW(module, MAKEINTRESOURCEW(window.templateId()),
                                       GetWindow(window.hwnd(), GW_OWNER), Inert, 0);
  const std::pair<LONG, LONG> place = TopLeft(bare);
  DestroyWindow(bare);
  return place;
}

// The centre of the owner's window rectangle, pulled back into the work area of the owner's monitor.
std::pair<LONG, LONG> CentredOn(HWND owner, HWND window) {
  RECT outer{}, inner{};
  GetWindowRect(owner, &outer);
  GetWindowRect(window, &inner);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& area = monitor.rcWork;
  const LONG width = inner.right - inner.left;
  const LONG height = inner.bottom - inner.top;
  const auto within = [](LONG value, LONG low, LONG high) { return std::max(std::min(value, high), low); };
  return {within((outer.left + outer.right) / 2 - width / 2, area.left, area.right - width),
          within((outer.top + outer.bottom) / 2 - height / 2, area.top, area.bottom - height)};
}

BOOL CALLBACK NoteTemplate(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
  if (IS_INTRESOURCE(name))
    reinterpret_cast<std::vector<int>*>(found)->push_back(static_cast<int>(reinterpret_cast<UINT_PTR>(name)));
  return TRUE;
}

// The ids of every dialog template that the DLL holds.
std::vector<int> DialogTemplates(HMODULE module) {
  std::vector<int> ids;
  EnumResourceNamesW(module, RT_DIALOG, NoteTemplate, reinterpret_cast<LONG_PTR>(&ids));
  return ids;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

TEST(DeclarationConformance, VersionBlockAndHandshakeGiveTheProductVersion) {
  const Declared& declared = TheDeclared();
  const std::string version =
      std::to_string(declared.version >> 16) + '.' + std::to_string(declared.version & 0xFFFF) + ".0.0";
  const VersionBlock block = ReadVersionBlock(Plugin::PathOf(declared.name));
  EXPECT_EQ(Dotted(block.fixed.dwProductVersionMS, block.fixed.dwProductVersionLS), version);
  EXPECT_EQ(Dotted(block.fixed.dwFileVersionMS, block.fixed.dwFileVersionLS), "1.0.0.0");
  EXPECT_THAT(block.translations, ElementsAre(std::pair<WORD, WORD>(0x0409, 1252)));
  EXPECT_EQ(block.comments, declared.comments);
  EXPECT_EQ(block.description, std::string(declared.name) + " version " + version);

  SimulatedHost host;
  EXPECT_THAT(host.Load(TheSample()).Initialise(), ElementsAre(declared.version, kEnglish));
}

// The templates leave the place to the dialog class: it centres a modal dialog on its owner, the host's
// window, within the work area of the owner's monitor, and leaves a modeless one where Windows put it, or
// where it placed itself.
TEST(DeclarationConformance, DialogsOpenWhereTheirTemplatesPlaceThem) {
  const Declared& declared = TheDeclared();
  const HostWindow owner;
  PluginBench bench(declared.name);
  const std::vector<int> templates = DialogTemplates(bench.plugin.module());
  std::set<int> expected;
  for (const int dialog : {declared.report, declared.scaleInputs}) {
    if (dialog) expected.insert(dialog);
  }
  for (const SampleAction& action : TheSample().actions) {
    if (action.dialog) expected.insert(action.dialog);
  }
  if (expected.empty()) GTEST_SKIP() << declared.name << " has no dialog";
  ASSERT_THAT(templates, Not(IsEmpty()));
  EXPECT_THAT(templates, testing::IsSupersetOf(expected));
  for (const int dialog : templates) {
    EXPECT_EQ(TemplateStyle(bench.plugin.module(), dialog).value_or(0) & kPlacingStyles, 0u)
        << "template " << dialog << " places itself";
  }

  for (const SampleAction& action : TheSample().actions) {
    if (!action.dialog) continue;
    SCOPED_TRACE(action.label);
    bench.NewMachine();
    PrepareFor(bench, action);
    bench.Begin(action, [&](Dialog& dialog) {
      if (PlacesItselfAsItOpens(dialog.templateId())) {
        EXPECT_NE(TopLeft(dialog.hwnd()), CentredOn(owner.hwnd(), dialog.hwnd()));
      } else if (SimulatedUser::IsModal(dialog.hwnd())) {
        EXPECT_EQ(GetWindow(dialog.hwnd(), GW_OWNER), owner.hwnd());
        EXPECT_EQ(TopLeft(dialog.hwnd()), CentredOn(owner.hwnd(), dialog.hwnd()));
      } else {
        EXPECT_EQ(TopLeft(dialog.hwnd()), WhereWindowsPuts(bench.plugin.module(), dialog));
      }
      if (dialog.IsOpen()) action.cancel(dialog);
    });
    SettleAndReset(bench);
  }
  if (!TheSample().spoil) return;
  bench.NewMachine();
  bench.sample.spoil(bench.ecu());
  bench.RunModule();
  const auto report = bench.user.Window(declared.report);
  ASSERT_TRUE(report);
  EXPECT_EQ(TopLeft(report->hwnd()), WhereWindowsPuts(bench.plugin.module(), *report));
  bench.Messages();
}

TEST(DeclarationConformance, ReportHasItsTemplateAndItsRows) {
  const Declared& declared = TheDeclared();
  PluginBench bench(declared.name);
  for (const int dialog : {declared.report, declared.scaleInputs}) {
    if (!dialog) continue;
    EXPECT_TRUE(TemplateStyle(bench.plugin.module(), dialog)) << "no template " << dialog;
  }
  if (declared.rows == Rows::None) return;

  // The window that a spoiled machine brings up is the report, under the template that the sample names.
  bench.sample.spoil(bench.ecu());
  bench.RunModule();
  std::vector<int> shown;
  for (const Dialog& window : bench.user.OpenWindows()) shown.push_back(window.templateId());
  EXPECT_THAT(shown, ElementsAre(declared.report));
  EXPECT_EQ(bench.sample.report, declared.report);
  const auto report = bench.user.Window(declared.report);
  ASSERT_TRUE(report);
  const HWND frame = GetDlgItem(report->hwnd(), declared.frame);
  EXPECT_EQ(ClassOf(frame), L"Button");
  EXPECT_EQ(GetWindowLongW(frame, GWL_STYLE) & BS_TYPEMASK, BS_GROUPBOX);
  EXPECT_EQ(ClassOf(GetDlgItem(report->hwnd(), declared.list)), WC_LISTVIEWW);

  const Names rows = bench.Report();
  ASSERT_THAT(rows, Not(IsEmpty()));
  EXPECT_EQ(rows.back().empty(), declared.rows == Rows::Separated) << testing::PrintToString(rows);
  bench.Messages();
}

TEST(DeclarationConformance, CaptionRequestsCarryTheirPayload) {
  const Declared& declared = TheDeclared();
  const auto expectPayloads = [&](const SimulatedEcu& ecu) {
    for (const Request& request : ecu.log()) {
      if (request.service != HOST_GET_CAPTION) continue;
      EXPECT_EQ(request.data, declared.captions) << request.name;
    }
  };
  {
    PluginBench bench(declared.name);
    bench.RunModule();
    bench.Settle();
    expectPayloads(bench.ecu());
  }
  for (const SampleAction& action : TheSample().actions) {
    SCOPED_TRACE(action.label);
    PluginBench bench(declared.name);
    if (action.prepare) action.prepare(bench.ecu());
    bench.RunModule();
    bench.Settle();
    bench.Begin(action, action.dialog ? action.confirm : Script());
    bench.Settle();
    expectPayloads(bench.ecu());
    bench.Messages();
  }
}

}  // namespace
}  // namespace orv::sim
