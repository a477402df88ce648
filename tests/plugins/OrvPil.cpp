#include <windows.h>

#include <commctrl.h>

#include "ecu/EcuMap.h"
#include "resource.h"
#include "simulator/LayoutAudit.h"
#include "support/PluginTest.h"

namespace orv::sim {
namespace {

constexpr char kDirectoryFinding[] = "Unknown configuration table structure";
constexpr char kUnknownType[] = "Unknown configuration type";
constexpr char kAgreed[] = "Calculation position agreed";

EcuTable MapOf(const std::vector<Word>& cells) {
  std::vector<Word> columns(cells.size());
  for (std::size_t i = 0; i < columns.size(); ++i) columns[i] = static_cast<Word>(i);
  return EcuMap{.vertical = {0}, .horizontal = columns, .cells = cells}.ToTable();
}

// --- Operating the order list

void SelectRows(Dialog& dialog, const std::vector<int>& rows) {
  for (const int row : rows) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED;
    item.state = LVIS_SELECTED;
    SendMessageW(dialog.Item(IDC_ORDER_LIST), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
  }
}

void BeginDrag(Dialog& dialog, int row) {
  NMLISTVIEW view{};
  view.iItem = row;
  Dialog::Notify(dialog.Item(IDC_ORDER_LIST), LVN_BEGINDRAG, view.hdr);
}

// Moves the pointer over a row of the list, or as far below its last row.
void MoveOver(Dialog& dialog, int row) {
  const HWND list = dialog.Item(IDC_ORDER_LIST);
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&bounds));
  POINT point{10, bounds.top + (bounds.bottom - bounds.top) * row + 2};
  MapWindowPoints(list, dialog.hwnd(), &point, 1);
  SendMessageW(dialog.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

void Drop(Dialog& dialog) { SendMessageW(dialog.hwnd(), WM_LBUTTONUP, 0, 0); }

// Moves the pointer as far above or below the list as its rows are high.
void MoveBeyond(Dialog& dialog, bool below) {
  const HWND list = dialog.Item(IDC_ORDER_LIST);
  RECT bounds{};
  GetWindowRect(list, &bounds);
  POINT point{bounds.left + 10, below ? bounds.bottom + 5 : bounds.top - 5};
  ScreenToClient(dialog.hwnd(), &point);
  SendMessageW(dialog.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

int TopRow(Dialog& dialog) {
  return static_cast<int>(SendMessageW(dialog.Item(IDC_ORDER_LIST), LVM_GETTOPINDEX, 0, 0));
}

// The rectangle of a cell of a list, drawn afresh.
RECT FreshCell(HWND control, int row, int column) {
  RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RECT cell{};
  cell.top = column;
  cell.left = LVIR_LABEL;
  SendMessageW(control, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
  return cell;
}

// How many pixels of a cell of a list are drawn in red.
int RedPixels(Dialog& dialog, int list, int row, int column) {
  const HWND control = dialog.Item(list);
  const RECT cell = FreshCell(control, row, column);
  RECT client{};
  GetClientRect(control, &client);
  const HDC dc = GetDC(control);
  int red = 0;
  for (int y = cell.top; y < cell.bottom; ++y) {
    for (int x = cell.left; x < std::min(cell.right, client.right); ++x) {
      const COLORREF colour = GetPixel(dc, x, y);
      if (GetRValue(colour) > 160 && GetGValue(colour) < 96 && GetBValue(colour) < 96) ++red;
    }
  }
  ReleaseDC(control, dc);
  return red;
}

// The colour behind the right end of a cell, where its text does not reach.
COLORREF Background(Dialog& dialog, int list, int row, int column) {
  const HWND control = dialog.Item(list);
  const RECT cell = FreshCell(control, row, column);
  const HDC dc = GetDC(control);
  const COLORREF colour = GetPixel(dc, cell.right - 4, (cell.top + cell.bottom) / 2);
  ReleaseDC(control, dc);
  return colour;
}

// Double-clicks a list where the pointer is, as the mouse does: through the message queue.
void DoubleClick(Dialog& dialog, int list, int row) {
  const HWND control = dialog.Item(list);
  RECT first{};
  first.left = LVIR_BOUNDS;
  SendMessageW(control, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  const POINT point{first.left + 30, first.top + (first.bottom - first.top) * row + 2};
  POINT onScreen = point;
  ClientToScreen(control, &onScreen);
  SetCursorPos(onScreen.x, onScreen.y);
  PostMessageW(control, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
  MSG message;
  while (PeekMessageW(&message, control, WM_LBUTTONDBLCLK, WM_LBUTTONDBLCLK, PM_REMOVE))
    DispatchMessageW(&message);
}

// Types into the edit field of a combo box, and leaves the focus there.
void TypeIn(Dialog& dialog, int combo, const std::string& text) {
  const HWND edit = FindWindowExW(dialog.Item(combo), nullptr, L"Edit", nullptr);
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  const std::wstring wide(text.begin(), text.end());
  SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
}

class OrvPil : public PluginTest {
 public:
  OrvPil() : PluginTest("OrvPil") {}

  static std::string Config(int module) { return "CNF_PIL_" + std::to_string(module); }
  static std::string Map(int module) { return "MAP_PIL_" + std::to_string(module); }
  static std::string Pilot(int module) { return "PILVAR_" + std::to_string(module); }
  static std::string Description(int module) { return "TXT_PIL_" + std::to_string(module); }

  // A record with the right directory; an empty name is no input.
  EcuTable Record(Word configuration, Word first = 0, Word second = 0, const std::string& vertical = "",
                  const std::string& horizontal = "") {
    const auto pair = [this](const std::string& name) {
      return name.empty() ? IdPair{} : IdPair::Of(ecu().Id(name));
    };
    return {22,
            2,
            6,
            8,
            configuration,
            first,
            second,
            pair(vertical).low,
            pair(vertical).high,
            pair(horizontal).low,
            pair(horizontal).high};
  }

  void SetRecord(int module, const EcuTable& record) { ecu()[Config(module)].value = record; }
  void SetLimit(std::size_t word, int value) {
    std::vector<int> limits = ecu()["LIM_PIL"].value.integers();
    limits.at(word) = value;
    ecu()["LIM_PIL"].value = Payload::Integers(limits);
  }
  std::string DescriptionOf(int module) { return ecu()[Description(module)].value.text(); }
  // Module 0 calculating, and the water temperature's measurement replaced by its pilot variable on error:
  // the sensors' record of that input, not yet notified.
  std::size_t ReplaceWaterTemperatureByPilot0() {
    RunModule();
    SetRecord(0, Record(0x0001));
    Change(Config(0), Record(0x0001));
    const std::size_t record = DeclareInput(ecu(), kWaterTemperature);
    ecu()[kSensorTable].SetWord(record + 7, 1);
    ecu()[kSensorTable].SetWord(record + 10, ecu().Low(Pilot(0)));
    ecu()[kSensorTable].SetWord(record + 11, ecu().High(Pilot(0)));
    return record;
  }

  std::string MapText(int module, int value, bool difference = false) {
    return plugin.ValueText("MAPPILOT", ecu().slot(), ecu().Id(Map(module)), value, difference);
  }
  std::string VariableText(int module, int value, bool difference = false) {
    return plugin.ValueText("VALPILOT", ecu().slot(), ecu().Id(Pilot(module)), value, difference);
  }

  // Begins an action of the module family on `object`; without a dialog, the script is left out.
  void Act(const std::string& begin, const std::string& object, int dialog = 0, const Script& script = {}) {
    SampleAction& action = actions_.emplace_back(sample.Action("DEBSETPIL"));
    action.begin = begin;
    action.tag = begin.substr(0, 3) + object;
    action.dialog = dialog;
    ecu().actionObjects[action.tag] = object;
    Begin(action, dialog ? script : Script(), action.tag);
  }
  // Adds modules that calculate nothing until the machine has `count`, and calculates all in their order.
  void GrowTo(int count) {
    std::vector<int> descriptor = ecu()["DSC_PIL"].value.integers();
    for (int i = static_cast<int>(descriptor.size() - 4) / 5; i < count; ++i) {
      const std::string caption = "Spare module " + std::to_string(i);
      descriptor.push_back(ecu().AddTable(Config(i), caption + " configuration", Record(0)).id);
      descriptor.push_back(ecu().AddMap(Map(i), caption + " map").id);
      descriptor.push_back(ecu().Add(Pilot(i), caption).id);
      descriptor.push_back(ecu().Add(Description(i), caption + " description", "").id);
      descriptor.push_back(0xE3FF);
    }
    ecu().AddDescriptor("DSC_PIL", {descriptor.begin() + 1, descriptor.end()});
    EcuTable order{static_cast<Word>(2 * count + 2)};
    for (int i = 0; i < count; ++i) order.push_back(static_cast<Word>(i));
    ecu()["ORD_PIL"].value = order;
  }

  void Configure(int module, const Script& script) {
    Act("DEBSETPIL", Description(module), IDD_CONFIGURATION, script);
  }

 private:
  std::deque<SampleAction> actions_;
};

// --- Loading

TEST_F(OrvPil, LoadFailsOnAnyFlawOfTheDescriptorOrItsTables) {
  const std::function<void(OrvPil&)> flaws[] = {
      [](OrvPil& test) { test.ecu().userValues["VALUSER_LSTRYC"] = 0; },
      [](OrvPil& test) {
        test.ecu().AddDescriptor("DSC_PIL", {1, 2, 3});
      },
      [](OrvPil& test) {
        std::vector<int> descriptor = test.ecu()["DSC_PIL"].value.integers();
        descriptor.at(8) = 0xE7FF;  // Bit 10 of the first module's allowed word.
        test.ecu().AddDescriptor("DSC_PIL", {descriptor.begin() + 1, descriptor.end()});
      },
      [](OrvPil& test) {
        std::vector<int> descriptor = test.ecu()["DSC_PIL"].value.integers();
        descriptor.at(8) = 0xE000;  // Options alone.
        test.ecu().AddDescriptor("DSC_PIL", {descriptor.begin() + 1, descriptor.end()});
      },
      [](OrvPil& test) { test.SetLimit(10, 0x10000); },  // The smallest integral value above the largest.
      [](OrvPil& test) {
        std::vector<int> limits = test.ecu()["LIM_PIL"].value.integers();
        limits.front() = 128;
        limits.push_back(0);
        test.ecu()["LIM_PIL"].value = Payload::Integers(limits);
      },
      [](OrvPil& test) { test.ecu().Remove("PILVAR_2"); },
  };
  for (const auto& flaw : flaws) {
    NewMachine();
    flaw(*this);
    RunModule();
    EXPECT_THAT(Messages(),
                ElementsAre(OnMachine(
                    kMajorErrorHeading +
                    "Homogeneity control of pilot modules configurations aborted.\nContact Torvane")));
    EXPECT_FALSE(Save());
    EXPECT_THAT(Report(), Contains(HasSubstr("Homogeneity control of pilot modules")));
  }
}

TEST_F(OrvPil, TheMasksMayHaveAnyLimitsAndHeadingsAreNumberedByTheirVariable) {
  SetLimit(19, 5);
  SetLimit(20, 4);
  RunModule();
  EXPECT_TRUE(Save());
  EXPECT_THAT(ecu()[Map(2)].headings, ElementsAre("(MD3) ", "(MD3) "));
  EXPECT_THAT(ecu()[Config(0)].headings, ElementsAre("(MD1) ", "(MD1) "));

  // The number is the hexadecimal one after the first '_', wherever the module stands in the list.
  NewMachine();
  ecu().Add("PIL_1F_5", "Renumbered");
  std::vector<int> renumbered = ecu()["DSC_PIL"].value.integers();
  renumbered.at(16) = ecu().Id("PIL_1F_5");  // The third module's pilot variable.
  ecu().AddDescriptor("DSC_PIL", {renumbered.begin() + 1, renumbered.end()});
  RunModule();
  for (const std::string& object : {Config(2), Map(2), std::string("PIL_1F_5")}) {
    EXPECT_THAT(ecu()[object].headings, ElementsAre("(MD32) ", "(MD32) ")) << object;
  }
  EXPECT_THAT(ecu()[Map(3)].headings, ElementsAre("(MD4) ", "(MD4) "));

  NewMachine();
  ecu().Refuse(HOST_GET_HEADINGS, Map(1));
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu()[Map(1)].headings, ElementsAre("(MD2) ", "(MD2) "));

  NewMachine();
  ecu().Add("PILOT", "Renamed");
  std::vector<int> descriptor = ecu()["DSC_PIL"].value.integers();
  descriptor.at(6) = ecu().Id("PILOT");
  ecu().AddDescriptor("DSC_PIL", {descriptor.begin() + 1, descriptor.end()});
  RunModule();
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Homogeneity control of pilot modules")));
}

// --- The control of a module

TEST_F(OrvPil, RulesOfAModule) {
  const struct {
    EcuTable record;
    Names findings;
  } cases[] = {
      {{22, 2, 6, 9, 0x0001, 0, 0, 0, 0xFFFF, 0, 0xFFFF}, {kDirectoryFinding}},
      {Record(0x8001), {kUnknownType}},
      {Record(0x2002, 0, 0, kThrottle), {kUnknownType}},
      {Record(0x4002, 0, 0, kThrottle), {kUnknownType}},
      {Record(0xC040, 2, 0, kThrottle), {"Incorrect value of memorization and/or initialization"}},
      {Record(0x0003, 0, 0, kThrottle), {"Many pilot configurations selected together"}},
      {Record(0x8000),
       {"No configuration selected but the value is initialised or is memorized at ECU switch off"}},
      {Record(0x0002, 0, 0, "", kThrottle),
       {"Pilot module average configuration without goal variable to average"}},
      {Record(0x0002), {}},
      {Record(0x0100, 0, 0, "", kThrottle),
       {"Pilot module mask configuration without input variable for calculation"}},
      {{22, 2, 6, 8, 0x0000, 0, 0, 0x1234, 0x7000, 0, 0xFFFF},
       {"Pilot module map verticale scale input data not known by the ECU",
        "Pilot module map verticale scale selected with no configuration selected"}},
      {Record(0x0000, 0, 0, "", kThrottle),
       {"Pilot module map horizontale scale selected with no configuration selected"}},
  };
  RunModule();
  for (const auto& test : cases) {
    SCOPED_TRACE(Describe(test.record));
    Change(Config(1), test.record);
    Names expected;
    if (!test.findings.empty()) {
      expected.push_back("AVERAGE WATER TEMPERATURE CONFIGURATION");
      expected.insert(expected.end(), test.findings.begin(), test.findings.end());
      expected.push_back("");
    }
    EXPECT_EQ(Report(), expected);
    EXPECT_EQ(ecu()[Config(1)].errorMark, !test.findings.empty());
    EXPECT_EQ(Save(), test.findings.empty());
  }
}

TEST_F(OrvPil, AMalformedRecordIsAMajorErrorAndAnUnreceivedOneKeepsItsState) {
  RunModule();
  Change(Config(3), MakeTable({2, 6, 8, 0x10, 0, 0, 0, 0xFFFF, 0, 0xFFFF, 0}));
  EXPECT_THAT(Report(), ElementsAre("LAUNCH TIMER CONFIGURATION", kMajorErrorHeading.substr(0, 20),
                                    "This Mapfolio cannot be used and cannot be saved:",
                                    "Pilot module configuration not known by the ECU", ""));
  EXPECT_EQ(ecu()[Config(3)].errorMark, true);
  EXPECT_EQ(DescriptionOf(3), "Error or unknown configuration\n");
  EXPECT_EQ(ecu()[Map(3)].active, false);

  ecu()[Config(3)].status = AttributeClass::NotReceived;
  Change(Config(3), Record(0x10));
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_FALSE(Save());
}

// The refused error mark's message lets the host in with a copy of another shape.
TEST_F(OrvPil, ARecordReshapedUnderTheErrorMarksMessageIsJudgedAsItNowIs) {
  SetLimit(6, 1);  // One average module at most.
  RunModule();
  ecu().Refuse(HOST_SET_ERROR_MARK, Config(1));
  user.duringEveryMessage = [this, reshaped = false]() mutable {
    if (std::exchange(reshaped, true)) return;
    ecu().Behave();
    Change(Config(1), MakeTable({2}));
  };
  Change(Config(1), Record(0x0002, 0x8000, 0, kWaterTemperature));
  user.duringEveryMessage = nullptr;
  EXPECT_THAT(Report(),
              ElementsAre("AVERAGE WATER TEMPERATURE CONFIGURATION", kMajorErrorHeading.substr(0, 20),
                          "This Mapfolio cannot be used and cannot be saved:",
                          "Pilot module configuration not known by the ECU", ""));
  Messages();
  // The module that failed takes up no place on the type that its older copy had.
  Change(Config(3), Record(0x0002, 0, 0, kThrottle));
  EXPECT_THAT(Report(), Not(Contains(HasSubstr("too many modules"))));
}

// Under the box of any call of a control, the host brings a newer record: the newer control has the last
// word on the map, the pilot variable and the description.
TEST_F(OrvPil, AControlOvertakenUnderAnyOfItsMessagesLeavesTheHostObjectsToTheNewerOne) {
  const struct {
    EcuTable older, newer;
  } cases[] = {
      {Record(0x0000), Record(0x0001, 0, 0, kEngineSpeed, kThrottle)},
      {Record(0x0002, 5, 0, kWaterTemperature), Record(0x0000)},
  };
  const auto objects = [this] {
    return std::tuple(ecu()[Map(0)].active.value_or(true), ecu()[Map(0)].verticalInput,
                      ecu()[Map(0)].horizontalInput, ecu()[Pilot(0)].active.value_or(true), DescriptionOf(0));
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(Describe(test.older) + " overtaken by " + Describe(test.newer));
    NewMachine();
    RunModule();
    Change(Config(0), test.newer);
    const auto expected = objects();
    NewMachine();
    RunModule();
    ecu().Forget();
    Change(Config(0), test.older);
    const std::vector<Request> calls = ecu().log();

    int overtaken = 0;
    for (std::size_t k = 0; k < calls.size(); ++k) {
      const Request& call = calls[k];
      const auto earlier = std::count_if(
          calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(k),
          [&](const Request& each) { return each.service == call.service && each.name == call.name; });
      NewMachine();
      RunModule();
      ecu().On(call.service, call.name, [seen = 0, earlier](const Request&) mutable {
        return seen++ == earlier ? std::optional(Refusal()) : std::nullopt;
      });
      bool reshaped = false;
      user.duringEveryMessage = [&] {
        if (std::exchange(reshaped, true)) return;
        ecu().Behave();
        Change(Config(0), test.newer);
      };
      Change(Config(0), test.older);
      user.duringEveryMessage = nullptr;
      ecu().Behave();
      Messages();
      if (!reshaped) continue;  // A silent call.
      ++overtaken;
      EXPECT_EQ(objects(), expected) << "under the box of " << std::hex << call.service << " " << call.name;
    }
    EXPECT_GE(overtaken, 5);
  }
}

TEST_F(OrvPil, TooManyModulesOnATypeMakeTheDocumentUnusable) {
  SetLimit(6, 1);  // One average module at most.
  SetRecord(3, Record(0x0002, 0, 0, kThrottle));
  RunModule();
  EXPECT_THAT(Report(),
              ElementsAre("There are too many modules configured on the type \"Average calculation\" "
                          "(2). The ECU cannot accept more than 1",
                          ""));
  EXPECT_FALSE(Save());
  EXPECT_EQ(ecu()[Config(3)].errorMark, false);
  Change(Config(3), Record(0x0010));
  EXPECT_TRUE(Save());
}

// --- What the host shows of a module

TEST_F(OrvPil, ModulesAreDescribedAndSwitchedByTheirConfiguration) {
  const struct {
    EcuTable record;
    std::string description;
    bool active;
  } cases[] = {
      {Record(0x8002, 0x8000, 0, kWaterTemperature), "Average calculation\nValue memorized at ECU switch off",
       true},
      {Record(0x2001, 0xFFFF, 26, kEngineSpeed),
       "Hexadecimal transformation\nValue forced at ECU switch on (0x001A)", true},
      {Record(0x0001, 1), "Unsign transformation\nValue initialized on pilot map calculation", true},
      {Record(0x0020),
       "Signed division with selection of exponent 10 calculation\n"
       "Value initialized by calculation on map input variables",
       true},
      {Record(0x0040, 1), "Mask for bit set\nValue reinitialized at ECU switch on (ON)", true},
      {Record(0x0004), "Differential calculation\nValue automatically initialized (+0)", true},
      {Record(0x0010, 0, 0, kEngineSpeed, kThrottle),
       "Temporal calculation\nValue automatically initialized (OFF)", true},
      {Record(0x0000), "Calculation not activated\n", false},
      {Record(0x0001, 0, 0, "", kThrottle),
       "Coordinate calculation\nValue initialized on pilot map calculation", true},
      {Record(0x0003), "Error or unknown configuration\n", false},
  };
  RunModule();
  for (const auto& test : cases) {
    SCOPED_TRACE(test.description);
    ecu().Forget();
    Change(Config(0), test.record);
    EXPECT_EQ(DescriptionOf(0), test.description);
    EXPECT_EQ(ecu()[Map(0)].active.value_or(true), test.active);
    EXPECT_EQ(ecu()[Pilot(0)].active, test.active);
    // An inactive map loses the inputs that it had.
    const auto input = [&](std::size_t low) {
      return test.active ? IdPair::At(test.record, low).id() : kNoVariable;
    };
    EXPECT_EQ(ecu()[Map(0)].verticalInput, input(7));
    EXPECT_EQ(ecu()[Map(0)].horizontalInput, input(9));
  }

  Change(Config(0), Record(0x0001, 0, 0, kEngineSpeed));
  EXPECT_EQ(ecu()[Map(0)].verticalInput, ecu().Id(kEngineSpeed));
  EXPECT_EQ(ecu()[Map(0)].horizontalInput, kNoVariable);
  EXPECT_THAT(ecu().NamesAsked(HOST_UPDATE_OBJECT), ElementsAre(Pilot(0)));

  NewMachine();
  ecu()[Config(1)].status = AttributeClass::NotReceived;
  RunModule();
  EXPECT_EQ(DescriptionOf(1), " \n");
}

TEST_F(OrvPil, AReplacementValueIsDescribedAndFollowed) {
  const std::size_t record = ReplaceWaterTemperatureByPilot0();
  ecu().Forget();
  host.Notify(ecu(), kSensorTable);
  EXPECT_EQ(
      DescriptionOf(0),
      "Replacement value on Water temperature measurement error\nValue initialized on pilot map calculation");
  EXPECT_THAT(ecu().NamesAsked(HOST_REFRESH_OBJECT), ElementsAre(Map(0), Pilot(0)));
  EXPECT_EQ(MapText(0, 250), "25.0 C");
  EXPECT_EQ(VariableText(0, 250), "25.0 C");

  ecu()[kSensorTable].SetWord(record + 7, 0);
  host.Notify(ecu(), kSensorTable);
  EXPECT_EQ(DescriptionOf(0), "Coordinate calculation\nValue initialized on pilot map calculation");
  EXPECT_EQ(MapText(0, 0), "     OFF");
}

// The box of a description that the sensors' change asks for lets the host in with a newer record, whose
// control writes its own description: the older one does not overwrite it.
TEST_F(OrvPil, ADescriptionOvertakenUnderItsBoxLeavesTheNewerOne) {
  ReplaceWaterTemperatureByPilot0();
  ecu().Refuse(HOST_GET_CAPTION, kWaterTemperature);
  user.duringEveryMessage = [this, changed = false]() mutable {
    if (std::exchange(changed, true)) return;
    ecu().Behave();
    Change(Config(0), Record(0x0000));
  };
  host.Notify(ecu(), kSensorTable);
  user.duringEveryMessage = nullptr;
  EXPECT_THAT(Messages(), Not(IsEmpty()));
  EXPECT_EQ(DescriptionOf(0), "Calculation not activated\n");
}

TEST_F(OrvPil, ADescriptionAsksTheHostForTheTextsThatItShowsInTheirOrder) {
  RunModule();
  ecu().Forget();
  Change(Config(1), Record(0x8002, 0, 0x1234, kWaterTemperature));
  EXPECT_EQ(DescriptionOf(1), "Average calculation\nValue memorized at ECU switch off");
  EXPECT_THAT(ecu().NamesAsked(HOST_FORMAT_VALUE), IsEmpty());

  // A coordinate that stands for an input's measurement shows its values in the input's format.
  SetRecord(0, Record(0x0001));
  const std::size_t input = DeclareInput(ecu(), kWaterTemperature);
  ecu()[kSensorTable].SetWord(input + 7, 1);
  ecu()[kSensorTable].SetWord(input + 10, ecu().Low(Pilot(0)));
  ecu()[kSensorTable].SetWord(input + 11, ecu().High(Pilot(0)));
  host.Notify(ecu(), kSensorTable);
  const std::map<HostService, std::string> asked = {{HOST_FORMAT_VALUE, "value"},
                                                    {HOST_GET_CAPTION, "caption"}};
  ecu().Forget();
  Change(Config(0), Record(0x0001, 0, 70));
  EXPECT_THAT(
      ecu().Steps(asked, {kWaterTemperature}),
      ElementsAre("value " + std::string(kWaterTemperature), "caption " + std::string(kWaterTemperature)));
  ecu().Forget();
  Change(Config(0), Record(0x2001, 0, 70));
  EXPECT_EQ(
      DescriptionOf(0),
      "Replacement value on Water temperature measurement error\nValue forced at ECU switch on (7.0 C)");
  EXPECT_THAT(
      ecu().Steps(asked, {kWaterTemperature}),
      ElementsAre("value " + std::string(kWaterTemperature), "caption " + std::string(kWaterTemperature),
                  "value " + std::string(kWaterTemperature)));
}

TEST_F(OrvPil, AReplacementValueThatMovesToAnotherInputIsANewLink) {
  SetRecord(0, Record(0x0001));
  RunModule();
  for (const char* input : {kWaterTemperature, kManifoldPressure}) {
    const std::size_t record = DeclareInput(ecu(), input);
    ecu()[kSensorTable].SetWord(record + 7, 1);
    ecu()[kSensorTable].SetWord(record + 10, ecu().Low(Pilot(0)));
    ecu()[kSensorTable].SetWord(record + 11, ecu().High(Pilot(0)));
    host.Notify(ecu(), kSensorTable);
    EXPECT_THAT(DescriptionOf(0), StartsWith("Replacement value on " + ecu()[input].caption));
    ecu()[kSensorTable].SetWord(record + 7, 0);
  }
}

TEST_F(OrvPil, AnInputLinkedToAPilotVariableRefreshesTheObjectItNames) {
  RunModule();
  ecu().Add("LINKED_OBJECT", "Linked object");
  const auto link = [this](const char* input, int module, VariableId object) {
    const std::size_t record = DeclareInput(ecu(), input, 0xFFFD);
    ecu()[kSensorTable].SetWord(record + 2, IdPair::Of(object).low);
    ecu()[kSensorTable].SetWord(record + 3, IdPair::Of(object).high);
    ecu()[kSensorTable].SetWord(record + 8, ecu().Low(Pilot(module)));
    ecu()[kSensorTable].SetWord(record + 9, ecu().High(Pilot(module)));
  };
  link(kWaterTemperature, 0, ecu().Id("LINKED_OBJECT"));
  link(kManifoldPressure, 1, 0x70001234);  // No variable has it.
  ecu().Forget();
  host.Notify(ecu(), kSensorTable);
  EXPECT_THAT(ecu().NamesAsked(HOST_REFRESH_OBJECT), ElementsAre("LINKED_OBJECT"));
  EXPECT_THAT(ecu().NamesAsked(HOST_UPDATE_OBJECT), ElementsAre("LINKED_OBJECT"));
}

TEST_F(OrvPil, ConnectionRequestsWaitForEveryModuleToBeConsistent) {
  SetRecord(2, Record(0x0003));
  SetRecord(3, Record(0x0000));
  RunModule();
  Call("CONSETPIL", "");
  EXPECT_THAT(ecu().Requests(HOST_TRANSFER, Pilot(0)), IsEmpty());
  Change(Config(2), Record(0x0004, 0x8000, 0x8000, kThrottle));
  EXPECT_THAT(ecu().Requests(HOST_TRANSFER, Pilot(0)), ElementsAre(Payload(3)));
  EXPECT_THAT(ecu().Requests(HOST_TRANSFER, Pilot(2)), ElementsAre(Payload(3)));
  EXPECT_THAT(ecu().Requests(HOST_TRANSFER, Pilot(3)), IsEmpty());

  NewMachine(kOfflineSlot);
  RunModule();
  Call("CONSETPIL", "");
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
}

// --- The calculation order

TEST_F(OrvPil, TheOrderIsAPermutationOfTheModules) {
  const struct {
    EcuTable order;
    std::string finding;
  } cases[] = {
      {{10, 3, 2, 0, 1}, ""},
      {{10, 0, 4, 1, 2},
       "Incorrect modules calculation order : some ordinals are out of limits, you must verify it."},
      {{10, 1, 1, 5, 0},
       "Incorrect modules calculation order : some ordinals are used more than once, you must verify it."},
      {{8, 0, 1, 2}, "Pilot modules calculation order not known by the ECU"},
  };
  RunModule();
  for (const auto& test : cases) {
    SCOPED_TRACE(test.finding);
    Change("ORD_PIL", test.order);
    EXPECT_EQ(Report().empty(), test.finding.empty());
    if (!test.finding.empty()) {
      EXPECT_THAT(Report(), Contains(test.finding));
    }
    EXPECT_EQ(ecu()["ORD_PIL"].errorMark, !test.finding.empty());
    EXPECT_EQ(Save(), test.finding.empty());
  }
}

// An order that the host no longer holds is not judged: its state and its mark stay, and the host is asked
// nothing more of it.
TEST_F(OrvPil, AnOrderNotReceivedIsLeftAtOnce) {
  RunModule();
  Change("ORD_PIL", EcuTable{10, 0, 4, 1, 2});
  ecu()["ORD_PIL"].status = AttributeClass::NotReceived;
  ecu().Forget();
  Call("ORDSETPIL", "ORD_PIL");
  EXPECT_THAT(ecu().NamesAsked(HOST_GET_VAR_STATUS), ElementsAre("ORD_PIL"));
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_ERROR_MARK), IsEmpty());
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_TRUE(ecu()["ORD_PIL"].errorMark);
}

// The refused error mark's message lets the host in with a mended order.
TEST_F(OrvPil, AnOrderMendedUnderTheErrorMarksMessageIsReportedAsItNowIs) {
  RunModule();
  ecu().Refuse(HOST_SET_ERROR_MARK, "ORD_PIL");
  user.duringEveryMessage = [this, mended = false]() mutable {
    if (std::exchange(mended, true)) return;
    ecu().Behave();
    Change("ORD_PIL", EcuTable{10, 3, 2, 0, 1});
  };
  Change("ORD_PIL", EcuTable{10, 0, 4, 1, 2});
  user.duringEveryMessage = nullptr;
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(Report(), IsEmpty());
  // The report is the newer control's alone; the state is too, whichever control ends last.
  EXPECT_TRUE(Save());
}

TEST_F(OrvPil, AnOfflineOrderKeepsTheSizeOfTheLastValidOne) {
  NewMachine(kOfflineSlot);
  ecu()["ORD_PIL"].value = EcuTable{10, 3, 2, 0, 1};
  RunModule();
  ecu().Forget();
  Change("ORD_PIL", EcuTable{6, 1, 0});
  EXPECT_THAT(ecu().Written("ORD_PIL"), ElementsAre(EcuTable{10, 1, 0, 2, 3}));
  Settle();
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_TRUE(Save());

  ecu().Refuse(HOST_WRITE_VALUE, "ORD_PIL");
  Change("ORD_PIL", EcuTable{6, 0, 1});
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(Report(), Contains("Pilot modules calculation order not known by the ECU"));
  ecu().Behave();
  Change("ORD_PIL", EcuTable{10, 0, 1, 2, 3});
  EXPECT_THAT(Report(), IsEmpty());
}

// --- Editing a module

TEST_F(OrvPil, TheConfigurationDialogEditsANormalisedCopy) {
  SetRecord(1, Record(0xA400, 0x8000, 7, kWaterTemperature));  // A type that no module may take.
  RunModule();
  Configure(1, [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Average water temperature configuration Bench engine");
    EXPECT_EQ(dialog.Text(IDC_TYPE), "Calculation not activated");
    EXPECT_FALSE(dialog.IsEnabled(IDC_INIT_FRAME));
    dialog.Cancel();
  });
  EXPECT_THAT(ecu().Ended(), ElementsAre("DEBTXT_PIL_1"));
  Reset();
  Settle();

  Change(Config(1), Record(0x8002, 0x8000, 7, kWaterTemperature));
  Configure(1, [](Dialog& dialog) {
    EXPECT_EQ(dialog.Text(IDC_TYPE), "Average calculation");
    EXPECT_EQ(dialog.Text(IDC_TYPE_LABEL), "On Water temperature");
    EXPECT_EQ(dialog.Text(IDC_INIT_VALUE), "3276.8 C");
    EXPECT_TRUE(dialog.IsChecked(IDC_MEMORISED));
    EXPECT_FALSE(dialog.IsChecked(IDC_FORCED));
    EXPECT_FALSE(dialog.IsVisible(IDC_STANDARD));
    dialog.Click(IDC_MEMORISED);
    EXPECT_FALSE(dialog.IsEnabled(IDC_FORCED));
    dialog.Click(IDC_MEMORISED);
    EXPECT_TRUE(dialog.IsChecked(IDC_FORCED));
    EXPECT_TRUE(dialog.IsEnabled(IDC_FORCED));

    dialog.Choose(IDC_TYPE, "Mask for bit set");
    EXPECT_FALSE(dialog.IsChecked(IDC_MEMORISED));
    EXPECT_FALSE(dialog.IsEnabled(IDC_INIT_SLIDER));
    EXPECT_EQ(dialog.Text(IDC_TYPE_LABEL), "On Average water temperature");
    dialog.Spin(IDC_INIT_SPIN, 3);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(Config(1)), ElementsAre(Record(0x0040, 1, 0, kWaterTemperature)));
  EXPECT_THAT(ecu().Ended(), ElementsAre("DEBTXT_PIL_1"));
  Settle();
  EXPECT_EQ(DescriptionOf(1), "Mask for bit set\nValue reinitialized at ECU switch on (ON)");
}

TEST_F(OrvPil, TheDialogShowsAndStepsTheFirstValueOfEachKind) {
  RunModule();
  Configure(0, [](Dialog& dialog) {
    EXPECT_EQ(dialog.Text(IDC_TYPE), "Coordinate calculation");
    EXPECT_EQ(dialog.Text(IDC_INIT_VALUE), "    +256");
    EXPECT_TRUE(dialog.IsChecked(IDC_STANDARD));
    EXPECT_EQ(SendMessageW(dialog.Item(IDC_INIT_SLIDER), TBM_GETRANGEMAX, 0, 0), 0xFFFF);
    EXPECT_EQ(dialog.Position(IDC_INIT_SLIDER), 0x8100);
    EXPECT_EQ(dialog.Text(IDC_INIT_LABEL),
              "Initialisation value at ECU switch on before beginning calculations");
    dialog.Click(IDC_HEXADECIMAL);
    EXPECT_EQ(dialog.Text(IDC_INIT_VALUE), "  0x8100");
    dialog.Spin(IDC_INIT_SPIN, -1);
    dialog.Slide(IDC_INIT_SLIDER, 0x10);
    EXPECT_EQ(dialog.Text(IDC_INIT_VALUE), "  0x0010");
    dialog.Click(IDC_FORCED);
    EXPECT_EQ(dialog.Text(IDC_INIT_VALUE), "");
    EXPECT_FALSE(dialog.IsEnabled(IDC_INIT_SPIN));
    EXPECT_EQ(dialog.Help(IDC_INIT_VALUE).substr(0, 20), "For each type of con");
    EXPECT_EQ(dialog.Help(IDC_TYPE).substr(0, 20), "Select the type of c");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(Config(0)), ElementsAre(Record(0x0001, 0xFFFF, 0x10, kEngineSpeed, kThrottle)));
  Settle();

  Configure(2, [](Dialog& dialog) {
    EXPECT_EQ(dialog.Text(IDC_TYPE_LABEL), "On Throttle position");
    EXPECT_FALSE(dialog.IsEnabled(IDC_INIT_SPIN));
    dialog.Choose(IDC_TYPE, "Calculation not activated");
    EXPECT_EQ(dialog.Text(IDC_INIT_VALUE), "INACTIVE");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(Config(2)), ElementsAre(Record(0x0000)));
}

TEST_F(OrvPil, TheConfigurationDialogEditsTheRecordThatWasAdmitted) {
  RunModule();
  const Payload admitted = ecu()[Config(0)].value;
  // Under the box of the title's caption request the host replaces the record with one of another length.
  ecu().Refuse(HOST_GET_CAPTION, Config(0));
  user.AnswerNext([this] {
    Change(Config(0), EcuTable{4, 1});
    return IDOK;
  });
  Configure(0, [](Dialog& dialog) {
    EXPECT_EQ(dialog.Text(IDC_TYPE), "Coordinate calculation");
    dialog.Ok();
  });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  // An OK that changed nothing writes nothing over the newer record.
  EXPECT_THAT(ecu().Written(Config(0)), IsEmpty());
  EXPECT_NE(ecu()[Config(0)].value, admitted);
}

TEST(OrvPilLayout, EveryTypeFitsTheConfigurationDialogInBothLanguages) {
  for (const int language : {kEnglish, kFrench}) {
    PluginBench bench("OrvPil", kLiveSlot, language);
    bench.RunModule();
    bench.Begin("DEBSETPIL", [](Dialog& dialog) {
      for (const std::string& type : dialog.Entries(IDC_TYPE)) {
        dialog.Choose(IDC_TYPE, type);
        EXPECT_THAT(AuditLayout(dialog), IsEmpty()) << type;
      }
      dialog.Cancel();
    });
    bench.Messages();
  }
}

TEST_F(OrvPil, ATypeThatIsFullIsOnlyWarnedOf) {
  SetLimit(6, 1);  // One average module at most.
  RunModule();
  Configure(3, [this](Dialog& dialog) {
    dialog.Choose(IDC_TYPE, "Average calculation");
    EXPECT_THAT(Messages(), ElementsAre("\nThere are too many modules configured on the type \"Average "
                                        "calculation\" (1). The ECU cannot accept more than 1"));
    EXPECT_EQ(dialog.Text(IDC_TYPE), "Average calculation");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(Config(3)), ElementsAre(Record(0x0002, 0, 0, "", kEngineSpeed)));
}

// The dialog names both inputs as it is built; each list names its own again as it is filled, after the
// candidates are listed.
TEST_F(OrvPil, TheScaleDialogNamesItsInputsWhenBuiltAndAgainWhenFilled) {
  SetRecord(3, Record(0x0010, 0, 0, kThrottle, kEngineSpeed));
  RunModule();
  const std::size_t before = ecu().log().size();
  Act("DEBSETPIL", Map(3), IDD_SCALE_INPUTS, [](Dialog& dialog) { dialog.Cancel(); });
  Names asked;
  for (auto request = ecu().log().begin() + before; request != ecu().log().end(); ++request) {
    std::string step;
    if (request->service == HOST_GET_VAR_NAME) {
      step = request->data == Payload(ecu().Id(kThrottle)) ? "name vertical" : "name horizontal";
    }
    if (request->service == HOST_LIST_VARIABLES) step = "list";
    if (request->service == HOST_GET_CAPTION) step = "caption";
    if (!step.empty() && (asked.empty() || asked.back() != step)) asked.push_back(step);
  }
  EXPECT_THAT(asked, ElementsAre("caption", "name vertical", "name horizontal", "list", "name vertical",
                                 "caption", "name horizontal", "caption"));
}

// Tab goes from one list to the other, and the buttons are left to Enter and Escape.
TEST_F(OrvPil, TabMovesBetweenTheScaleListsOnly) {
  RunModule();
  Act("DEBSETPIL", Map(3), IDD_SCALE_INPUTS, [](Dialog& dialog) {
    const HWND vertical = dialog.Item(IDC_VERTICAL);
    const HWND horizontal = dialog.Item(IDC_HORIZONTAL);
    EXPECT_EQ(GetNextDlgTabItem(dialog.hwnd(), vertical, FALSE), horizontal);
    EXPECT_EQ(GetNextDlgTabItem(dialog.hwnd(), horizontal, FALSE), vertical);
    EXPECT_EQ(GetWindowLongW(dialog.Item(IDC_VERTICAL_LABEL), GWL_STYLE) & SS_CENTERIMAGE, 0);
    dialog.Cancel();
  });
}

TEST_F(OrvPil, AnUnchangedOrOfflineEditEndsAtOnce) {
  RunModule();
  Act("DEBSETPIL", Map(3), IDD_SCALE_INPUTS, [](Dialog& dialog) {
    EXPECT_EQ(dialog.Text(IDC_HORIZONTAL), "Engine speed");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(Config(3)), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre("DEBMAP_PIL_3"));
  Reset();

  NewMachine(kOfflineSlot);
  RunModule();
  Act("DEBSETPIL", Map(3), IDD_SCALE_INPUTS, [](Dialog& dialog) {
    dialog.Choose(IDC_VERTICAL, "Throttle position");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(Config(3)), ElementsAre(Record(0x0010, 0, 0, kThrottle, kEngineSpeed)));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre("DEBMAP_PIL_3"));
}

TEST_F(OrvPil, AnUntouchedOkWritesTheRecordAsTheDialogOpenedIt) {
  SetRecord(1, Record(0x2002, 0x8000, 0, kWaterTemperature));  // A forced start that no average has.
  RunModule();
  Configure(1, [](Dialog& dialog) {
    EXPECT_EQ(dialog.Text(IDC_TYPE), "Average calculation");
    EXPECT_EQ(dialog.Text(IDC_INIT_VALUE), "        ");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(Config(1)), ElementsAre(Record(0x0002, 0x8000, 0, kWaterTemperature)));
}

TEST_F(OrvPil, ARecordReadAgainButNotCheckedIsMalformedWhenItHasAnotherShape) {
  RunModule();
  ecu()[Config(1)].status = AttributeClass::NotReceived;
  Change(Config(1), MakeTable({2, 6, 8}));
  EXPECT_EQ(DescriptionOf(1), "Error or unknown configuration\n");
  EXPECT_EQ(ecu()[Map(1)].active, false);
  EXPECT_EQ(VariableText(1, 3), "        ");
  EXPECT_EQ(MapText(1, 3), "       3");
  Configure(1, {});
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine("Average water temperature configuration\n" + kUnknownFormatText)));
  Reset();
  Act("COPSETPIL", Description(1));
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Copy operation is not possible from an erroneous module")));
}

TEST_F(OrvPil, ModulesBeyondTheThirtySecondAreTransmittedAndAwaitedByThemselves) {
  GrowTo(34);
  ecu()[Config(33)].value = Record(0x8008, 5);
  RunModule();
  Configure(32, [](Dialog& dialog) {
    dialog.Choose(IDC_TYPE, "Temporal calculation");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(Config(32)));
  Call("FEMSETPIL", Config(0));
  Call("FEMSETPIL", Map(0));
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  Call("FEMSETPIL", Config(32));
  EXPECT_THAT(ecu().Ended(), ElementsAre("DEBTXT_PIL_32"));
  // Once every table is confirmed, a FEM of any name ends the action again.
  Call("FEMSETPIL", Map(0));
  EXPECT_THAT(ecu().Ended(), ElementsAre("DEBTXT_PIL_32", "DEBTXT_PIL_32"));
  Settle();
  Reset();

  ecu().Forget();
  Act("INISETPIL", Description(1), IDD_REINITIALISATION, [](Dialog& dialog) {
    EXPECT_THAT(dialog.Rows(IDC_REINIT_LIST, 1), ElementsAre("Average water temperature", "Spare module 33"));
    dialog.Click(IDC_YES_ALL_OK);
  });
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(Config(1), Config(33)));
}

TEST_F(OrvPil, EditsAreRefusedByTheStateOfTheModule) {
  ecu()[Config(2)].status = AttributeClass::NotReceived;
  SetRecord(3, MakeTable({2, 6, 8}));
  RunModule();
  Configure(2, {});
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Throttle speed configuration\n" + kNotReceivedText)));
  Reset();
  Act("DEBSETPIL", Map(3));
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Launch timer configuration\n" + kUnknownFormatText)));
  Reset();
  ecu().Forget();
  Act("DEBSETPIL", Pilot(3));
  EXPECT_THAT(ecu().Ended(), ElementsAre("DEBPILVAR_3"));
}

TEST_F(OrvPil, TheEditWaitsForItsOwnTableAndChecksItOnceAfterReset) {
  RunModule();
  Configure(0, [this](Dialog& dialog) {
    Change(Config(0), Record(0x0003));
    Call("FEMSETPIL", Config(0));
    EXPECT_THAT(Report(), IsEmpty());
    dialog.Choose(IDC_TYPE, "Temporal calculation");
    dialog.Ok();
  });
  Call("FEMSETPIL", Config(1));
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  ecu()[Config(0)].errorCode = 5;
  Call("ERRSETPIL", Config(0));
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Boost target configuration\nFinal transmission error\n"
                                                "No answer from the machine\nAction aborted")));
  EXPECT_THAT(ecu().Ended(), ElementsAre("DEBTXT_PIL_0"));
  Reset();
  EXPECT_THAT(Report(), Contains("Many pilot configurations selected together"));
}

// --- The calculation order dialog

TEST_F(OrvPil, TheOrderListShowsEachOrdinalAndRefusesErrorsUntilApplied) {
  ecu()["ORD_PIL"].value = EcuTable{10, 3, 3, 0, 9};
  RunModule();
  Begin("DEBORDPIL", [this](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Order of modules calculation setting Bench engine");
    EXPECT_THAT(dialog.Rows(IDC_ORDER_LIST),
                ElementsAre("Throttle speed", "Boost target", "Average water temperature", "Launch timer"));
    EXPECT_THAT(dialog.Rows(IDC_ORDER_LIST, 1), ElementsAre("1", "4", "4", "10"));
    EXPECT_THAT(
        dialog.Rows(IDC_ORDER_LIST, 2),
        ElementsAre(kAgreed, "Used more than one time", "Used more than one time", "Out of position limit"));
    dialog.Ok();
    EXPECT_THAT(Messages(),
                ElementsAre(OnMachine(
                    "Verify the remainig errors in the calculation order then press [APPLY] button")));
    dialog.Click(IDC_APPLY);
    EXPECT_THAT(dialog.Rows(IDC_ORDER_LIST, 1), ElementsAre("1", "2", "3", "4"));
    EXPECT_THAT(dialog.Rows(IDC_ORDER_LIST, 2), Contains(kAgreed).Times(4));
    EXPECT_EQ(dialog.Help(IDC_ORDER_LIST).substr(0, 28), "The modules can be calculate");
    Call("FEMORDPIL", "ORD_PIL");  // Of an earlier transmission.
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted("ORD_PIL"), ElementsAre(EcuTable{10, 1, 2, 0, 3}));
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  Settle();
  EXPECT_THAT(ecu().Ended(), ElementsAre("ORDER"));
  EXPECT_THAT(Report(), IsEmpty());
}

TEST_F(OrvPil, AnOrderWrittenBeforeARefusedWriteIsTransmittedAgain) {
  ecu()["ORD_PIL"].value = EcuTable{10, 3, 3, 0, 9};
  RunModule();
  const Script reorder = [](Dialog& dialog) {
    dialog.Click(IDC_APPLY);
    dialog.Ok();
  };
  Begin("DEBORDPIL", reorder);
  EXPECT_THAT(ecu().Written("ORD_PIL"), ElementsAre(EcuTable{10, 1, 2, 0, 3}));
  // Taken over before the host's RST, and before its change is notified: the order differs again.
  ecu().Forget();
  ecu().Refuse(HOST_WRITE_VALUE);
  Begin("DEBORDPIL", reorder);
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText), OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre("ORD_PIL"));
  EXPECT_THAT(ecu().Ended(), ElementsAre("ORDER"));
}

TEST_F(OrvPil, RowsAreDraggedInBlocksAndEscapeUndoesADrag) {
  RunModule();
  Begin("DEBORDPIL", [](Dialog& dialog) {
    const auto names = [&] { return dialog.Rows(IDC_ORDER_LIST); };
    SelectRows(dialog, {1});
    BeginDrag(dialog, 1);
    MoveOver(dialog, 3);
    EXPECT_THAT(names(),
                ElementsAre("Boost target", "Throttle speed", "Launch timer", "Average water temperature"));
    dialog.Press(VK_ESCAPE);
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_THAT(names(),
                ElementsAre("Boost target", "Average water temperature", "Throttle speed", "Launch timer"));

    SelectRows(dialog, {0, 2});
    BeginDrag(dialog, 2);
    EXPECT_THAT(names(),
                ElementsAre("Average water temperature", "Boost target", "Throttle speed", "Launch timer"));
    MoveOver(dialog, 0);
    EXPECT_THAT(names(),
                ElementsAre("Boost target", "Throttle speed", "Average water temperature", "Launch timer"));
    MoveOver(dialog, 12);
    Drop(dialog);
    EXPECT_THAT(names(),
                ElementsAre("Average water temperature", "Launch timer", "Boost target", "Throttle speed"));
    EXPECT_THAT(dialog.Rows(IDC_ORDER_LIST, 1), ElementsAre("2", "4", "1", "3"));
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written("ORD_PIL"), ElementsAre(EcuTable{10, 2, 0, 3, 1}));
}

// The host comes back in under the title's request for the machine's name, with an order of another length.
TEST_F(OrvPil, TheOrderDialogEditsTheOrderThatWasAdmitted) {
  RunModule();
  const std::size_t admitted = ecu()["ORD_PIL"].value.words().size();
  bool changed = false;
  host.intercept = [this, &changed](const Request& request, const std::function<Response()>& serve) {
    const Response response = serve();
    if (request.service == HOST_GET_MACHINE_NAME && !std::exchange(changed, true)) {
      Change("ORD_PIL", EcuTable{4, 0});
    }
    return response;
  };
  Begin("DEBORDPIL", [](Dialog& dialog) {
    EXPECT_THAT(dialog.Rows(IDC_ORDER_LIST), SizeIs(4));
    SelectRows(dialog, {1});
    BeginDrag(dialog, 1);
    MoveOver(dialog, 3);
    Drop(dialog);
    dialog.Ok();
  });
  host.intercept = nullptr;
  ASSERT_TRUE(changed) << "the order was never changed under the dialog";
  const std::vector<Payload> written = ecu().Written("ORD_PIL");
  ASSERT_THAT(written, SizeIs(1));
  EXPECT_THAT(written[0].words(), SizeIs(admitted));
  Messages();
}

TEST_F(OrvPil, ADragScrollsTheListAtItsEdges) {
  GrowTo(24);
  RunModule();
  Begin("DEBORDPIL", [](Dialog& dialog) {
    const auto page =
        static_cast<std::size_t>(SendMessageW(dialog.Item(IDC_ORDER_LIST), LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_LT(page, 20u);
    SelectRows(dialog, {0});
    BeginDrag(dialog, 0);
    MoveBeyond(dialog, true);
    EXPECT_EQ(TopRow(dialog), 1);
    EXPECT_EQ(dialog.Rows(IDC_ORDER_LIST).at(page), "Boost target");
    MoveBeyond(dialog, true);
    EXPECT_EQ(TopRow(dialog), 2);
    EXPECT_EQ(dialog.Rows(IDC_ORDER_LIST).at(page + 1), "Boost target");

    // Above the list the block goes to the first row shown, and the row before comes into view.
    MoveBeyond(dialog, false);
    EXPECT_EQ(TopRow(dialog), 1);
    EXPECT_EQ(dialog.Rows(IDC_ORDER_LIST).at(2), "Boost target");
    Drop(dialog);
    dialog.Ok();
  });
  EcuTable order{50, 2, 0, 1};
  for (Word m = 3; m < 24; ++m) order.push_back(m);
  EXPECT_THAT(ecu().Written("ORD_PIL"), ElementsAre(order));
}

TEST_F(OrvPil, FaultyOrdinalsAreShownInRed) {
  ecu()["ORD_PIL"].value = EcuTable{10, 3, 3, 0, 9};
  RunModule();
  Begin("DEBORDPIL", [](Dialog& dialog) {
    constexpr int kState = 2;
    EXPECT_EQ(RedPixels(dialog, IDC_ORDER_LIST, 0, kState), 0);
    EXPECT_GT(RedPixels(dialog, IDC_ORDER_LIST, 1, kState), 0);
    EXPECT_GT(RedPixels(dialog, IDC_ORDER_LIST, 3, kState), 0);
    EXPECT_EQ(RedPixels(dialog, IDC_ORDER_LIST, 3, 0), 0);
    dialog.Click(IDC_APPLY);
    EXPECT_EQ(RedPixels(dialog, IDC_ORDER_LIST, 1, kState), 0);
    dialog.Cancel();
  });
}

TEST_F(OrvPil, TheOrderListHasTheFocusWheneverTheDialogGetsItAndShowsItsSelectionOnlyThen) {
  RunModule();
  Begin("DEBORDPIL", [](Dialog& dialog) {
    constexpr int kOrdinal = 1;
    EXPECT_EQ(dialog.FocusedId(), IDC_ORDER_LIST);
    SelectRows(dialog, {1});
    const COLORREF plain = Background(dialog, IDC_ORDER_LIST, 0, kOrdinal);
    EXPECT_NE(Background(dialog, IDC_ORDER_LIST, 1, kOrdinal), plain);

    // Deactivated with the focus elsewhere, then given the focus again.
    SetFocus(dialog.Item(IDC_APPLY));
    EXPECT_EQ(Background(dialog, IDC_ORDER_LIST, 1, kOrdinal), plain);
    SendMessageW(dialog.hwnd(), WM_ACTIVATE, WA_INACTIVE, 0);
    SetFocus(dialog.hwnd());
    EXPECT_EQ(dialog.FocusedId(), IDC_ORDER_LIST);
    dialog.Cancel();
  });
}

TEST_F(OrvPil, AModuleWhoseCaptionCannotBeReadIsListedWithoutAName) {
  RunModule();
  ecu().Refuse(HOST_GET_CAPTION, Pilot(1));
  Begin("DEBORDPIL", [](Dialog& dialog) {
    EXPECT_THAT(dialog.Rows(IDC_ORDER_LIST),
                ElementsAre("Boost target", "", "Throttle speed", "Launch timer"));
    dialog.Cancel();
  });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  Reset();
  Act("INISETPIL", Description(1), IDD_REINITIALISATION, [](Dialog& dialog) {
    EXPECT_THAT(dialog.Rows(IDC_REINIT_LIST, 1), ElementsAre(""));
    dialog.Press(VK_ESCAPE);
  });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
}

TEST_F(OrvPil, TheOrderActionWaitsForItsTableAndKeepsToItsFamily) {
  RunModule();
  Begin("DEBORDPIL", [this](Dialog& dialog) {
    Change("ORD_PIL", EcuTable{10, 0, 0, 1, 2});
    EXPECT_THAT(Report(), IsEmpty());
    Configure(0, {});
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
    EXPECT_THAT(ecu().Ended(), ElementsAre("DEBTXT_PIL_0"));
    dialog.Cancel();
  });
  EXPECT_THAT(ecu().Ended(), ElementsAre("DEBTXT_PIL_0", "ORDER"));
  Reset();
  EXPECT_THAT(Report(), Contains(HasSubstr("some ordinals are used more than once")));

  Change("ORD_PIL", EcuTable{10, 0, 1, 2, 3});
  Begin("DEBORDPIL", [](Dialog& dialog) { dialog.Ok(); });
  EXPECT_THAT(ecu().Written("ORD_PIL"), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre("DEBTXT_PIL_0", "ORDER", "ORDER"));
  Reset();

  Change("ORD_PIL", EcuTable{8, 0, 1, 2});
  Begin("DEBORDPIL");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kMajorErrorHeading +
                                                "Calculation order table format unknown\nAction canceled")));
}

// --- Memorised values and map limits

TEST_F(OrvPil, MemorisedValuesAreReinitialisedOnDemand) {
  SetRecord(3, Record(0xC008, 5));
  RunModule();
  Act("INISETPIL", Description(1), IDD_REINITIALISATION, [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Pilot modules values initialisation Bench engine");
    EXPECT_THAT(dialog.Rows(IDC_REINIT_LIST, 1), ElementsAre("Average water temperature", "Launch timer"));
    EXPECT_THAT(dialog.Rows(IDC_REINIT_LIST), ElementsAre("", "Execute"));
    dialog.Click(IDC_TOGGLE_SELECTED);
    EXPECT_THAT(dialog.Rows(IDC_REINIT_LIST), ElementsAre("Execute", "Execute"));
    dialog.Click(IDC_NO_ALL);
    dialog.Click(IDC_YES_SELECTED);
    EXPECT_EQ(dialog.Help(IDC_NO_ALL_OK).substr(0, 16), "NO to ALL and OK");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(Config(1)), ElementsAre(Record(0xC002, 0x8000, 0, kWaterTemperature)));
  EXPECT_THAT(ecu().Transmitted(Config(3)), ElementsAre(Record(0x8008, 5)));
  Call("FEMSETPIL", Config(1));
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  Call("FEMSETPIL", Config(3));
  EXPECT_THAT(ecu().Ended(), ElementsAre("INITXT_PIL_1"));
}

TEST_F(OrvPil, TheReinitialisationListsTheRecordsThatWereAdmitted) {
  SetRecord(3, Record(0xC008, 5));
  RunModule();
  // The host comes back in from inside the title's request with a record of another length.
  bool reshaped = false;
  host.intercept = [&](const Request& request, const std::function<Response()>& serve) {
    if (request.service == HOST_GET_MACHINE_NAME && host.HasRunningAction(ecu()) &&
        !std::exchange(reshaped, true))
      Change(Config(3), EcuTable{4, 1});
    return serve();
  };
  Act("INISETPIL", Description(1), IDD_REINITIALISATION, [](Dialog& dialog) {
    EXPECT_THAT(dialog.Rows(IDC_REINIT_LIST, 1), ElementsAre("Average water temperature", "Launch timer"));
    dialog.Press(VK_ESCAPE);
  });
  host.intercept = nullptr;
  EXPECT_TRUE(reshaped);
}

TEST_F(OrvPil, ADoubleClickTogglesTheRowUnderThePointer) {
  SetRecord(3, Record(0xC008, 5));
  RunModule();
  Act("INISETPIL", Description(1), IDD_REINITIALISATION, [](Dialog& dialog) {
    DoubleClick(dialog, IDC_REINIT_LIST, 1);
    EXPECT_THAT(dialog.Rows(IDC_REINIT_LIST), ElementsAre("", ""));
    DoubleClick(dialog, IDC_REINIT_LIST, 0);
    EXPECT_THAT(dialog.Rows(IDC_REINIT_LIST), ElementsAre("Execute", ""));
    DoubleClick(dialog, IDC_REINIT_LIST, 4);  // Below the last row.
    EXPECT_THAT(dialog.Rows(IDC_REINIT_LIST), ElementsAre("Execute", ""));
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Transmitted(Config(1)), ElementsAre(Record(0xC002, 0x8000, 0, kWaterTemperature)));
  EXPECT_THAT(ecu().Transmitted(Config(3)), ElementsAre(Record(0x8008, 5)));
}

TEST_F(OrvPil, WithoutAMemorisedValueThereIsNothingToReinitialise) {
  SetRecord(1, Record(0x0002, 0, 0, kWaterTemperature));
  RunModule();
  Act("INISETPIL", Description(1));
  EXPECT_THAT(ecu().Written(Config(1)), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre("INITXT_PIL_1"));
}

TEST_F(OrvPil, AfterAFailedWriteOnlyWhatWasWrittenIsTransmitted) {
  SetRecord(3, Record(0x8008, 5));
  RunModule();
  ecu().Refuse(HOST_WRITE_VALUE, Config(3));
  Act("INISETPIL", Description(1), IDD_REINITIALISATION,
      [](Dialog& dialog) { dialog.Click(IDC_YES_ALL_OK); });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), ElementsAre(Config(1)));
  EXPECT_THAT(ecu().Ended(), ElementsAre("INITXT_PIL_1"));
}

// OK writes before each dialog closes, so that a refusal is shown over it.
TEST_F(OrvPil, EachDialogWritesBeforeItCloses) {
  const struct {
    const char* label;
    std::string refused;
    std::function<void()> prepare;
    std::function<void(const Script&)> act;
    Script confirm;
  } cases[] = {
      {"configuration", Config(1), [this] { SetRecord(1, Record(0x2002, 0x8000, 0, kWaterTemperature)); },
       [this](const Script& script) { Configure(1, script); }, [](Dialog& dialog) { dialog.Ok(); }},
      {"order", "ORD_PIL",
       [this] {
         ecu()["ORD_PIL"].value = EcuTable{10, 3, 3, 0, 9};
       },
       [this](const Script& script) { Begin("DEBORDPIL", script); },
       [](Dialog& dialog) {
         dialog.Click(IDC_APPLY);
         dialog.Ok();
       }},
      {"reinitialisation", Config(1), [] {},
       [this](const Script& script) { Act("INISETPIL", Description(1), IDD_REINITIALISATION, script); },
       [](Dialog& dialog) { dialog.Click(IDC_YES_ALL_OK); }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.label);
    NewMachine();
    test.prepare();
    RunModule();
    ecu().Refuse(HOST_WRITE_VALUE, test.refused);
    bool openUnderTheBox = false;
    test.act([&](Dialog& dialog) {
      user.AnswerNext([&] {
        openUnderTheBox = dialog.IsOpen();
        return IDOK;
      });
      test.confirm(dialog);
    });
    EXPECT_TRUE(openUnderTheBox);
    EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  }
}

TEST_F(OrvPil, ReinitialisationNeedsEveryModuleConsistent) {
  SetRecord(3, Record(0x0003));
  RunModule();
  Act("INISETPIL", Description(1));
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine("Reinitialisation is not possible as long as a module is erroneous")));
  Reset();
  ecu()[Config(1)].status = AttributeClass::NotReceived;
  NewMachine();
  ecu()[Config(1)].status = AttributeClass::NotReceived;
  RunModule();
  Act("INISETPIL", Description(1));
  EXPECT_THAT(
      Messages(),
      ElementsAre(OnMachine(
          "Reinitialisation is not possible as long as a module is not yet received from the machine")));
}

TEST_F(OrvPil, MapsAreBroughtWithinTheLimitsOfTheirType) {
  SetLimit(7, 10);  // Differential maps from 10 to 1000.
  ecu()[Map(2)].value = MapOf({0, 500, 1001, 0xFFFF});
  ecu()[Map(3)].value = MapOf({0, 1, 0x7FFF, 0x8000});
  RunModule();
  Act("NORSETPIL", Map(2));
  Settle();
  EXPECT_THAT(ecu().Transmitted(Map(2)), ElementsAre(MapOf({10, 500, 1000, 1000})));
  Act("NORSETPIL", Map(3));
  Settle();
  EXPECT_THAT(ecu().Transmitted(Map(3)), ElementsAre(MapOf({0, 0x8000, 0x8000, 0x8000})));
  // The map's FEM ends each action a second time.
  EXPECT_THAT(ecu().Ended(), ElementsAre("NORMAP_PIL_2", "NORMAP_PIL_2", "NORMAP_PIL_3", "NORMAP_PIL_3"));

  ecu().Forget();
  Act("NORSETPIL", Map(3));
  Settle();
  ecu()[Map(1)].value =
      EcuTable{24, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 1};  // It announces more values than it has.
  Act("NORSETPIL", Map(1));
  Settle();
  EXPECT_THAT(ecu().NamesAsked(HOST_WRITE_VALUE), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre("NORMAP_PIL_3", "NORMAP_PIL_1"));

  Change(Config(0), Record(0x0003));
  Act("NORSETPIL", Map(0));
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Boost target configuration\n" + kUnknownFormatText)));
}

// --- Copy and paste

TEST_F(OrvPil, OnlyAConsistentModuleIsCopied) {
  SetRecord(2, Record(0x0003));
  ecu()[Config(3)].status = AttributeClass::NotReceived;
  RunModule();
  Act("COPSETPIL", Description(2));
  Settle();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Copy operation is not possible from an erroneous module")));
  Act("COPSETPIL", Description(3));
  Settle();
  EXPECT_THAT(Messages(),
              ElementsAre(OnMachine(
                  "Copy operation is not possible from a module not yet received from the machine")));
  Act("COPSETPIL", Map(1));
  Settle();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Copy and Paste internal error.\nContact Torvane.")));
  Act("COLSETPIL", Description(1));
  Settle();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("No data has been copied.\nNothing to paste.")));
  EXPECT_THAT(ecu().Ended(), ElementsAre("COPTXT_PIL_2", "COPTXT_PIL_3", "COPMAP_PIL_1", "COLTXT_PIL_1"));
}

TEST_F(OrvPil, APasteTakesEverythingAndBindsTheInputsByName) {
  ecu().Add("EXTRA", "Extra input");
  SetRecord(1, Record(0x8002, 7, 0, "EXTRA", kThrottle));
  ecu()[Map(1)].value = MapOf({1, 2, 3});
  RunModule();
  ecu()[Pilot(1)].headings = {"Average", "Moyenne"};
  Act("COPSETPIL", Description(1));
  Settle();
  Act("COLSETPIL", Description(3));
  EXPECT_THAT(ecu().Transmitted(Map(3)), ElementsAre(MapOf({1, 2, 3})));
  EXPECT_THAT(ecu().Transmitted(Config(3)), ElementsAre(Record(0x8002, 7, 0, "EXTRA", kThrottle)));
  EXPECT_THAT(ecu()[Pilot(3)].headings, ElementsAre("Average", "Moyenne"));
  EXPECT_THAT(ecu().Requests(HOST_GET_COMMENTS, Map(1)), ElementsAre(Payload(1)));
  Settle();
  EXPECT_THAT(ecu().Ended(), ElementsAre("COPTXT_PIL_1", "COLTXT_PIL_3"));

  ecu().Forget();
  Act("COLSETPIL", Description(1));
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_HEADINGS), ElementsAre(Pilot(1), Map(1)));
  EXPECT_THAT(ecu().NamesAsked(HOST_WRITE_VALUE), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre("COLTXT_PIL_1"));
  Settle();

  NewMachine();
  RunModule();
  Act("COLSETPIL", Description(0));
  EXPECT_THAT(ecu().Written(Config(0)), ElementsAre(Record(0x8002, 7, 0, "", kThrottle)));
}

TEST_F(OrvPil, ACopiedOrPastedModuleIsCheckedWhenTheActionIsReleased) {
  RunModule();
  for (const char* verb : {"COPSETPIL", "COLSETPIL"}) {
    SCOPED_TRACE(verb);
    Act(verb, Description(1));
    Change(Config(1), Record(0x0003));
    EXPECT_THAT(Report(), IsEmpty());
    Reset();
    EXPECT_THAT(Report(), Contains("Many pilot configurations selected together"));
    Change(Config(1), Record(0x8002, 0x8000, 0, kWaterTemperature));
  }
}

TEST_F(OrvPil, ASpecialPasteShowsTheCopyAndPastesWhatIsChosen) {
  RunModule();
  Act("COPSETPIL", Description(3));
  Settle();
  Act("COSSETPIL", Description(0), IDD_SPECIAL_PASTE, [](Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "Boost target configuration Bench engine");
    EXPECT_EQ(dialog.Text(IDC_COPIED_TYPE), "Temporal calculation");
    EXPECT_EQ(dialog.Text(IDC_COPIED_INITIALISATION), "Made by ECU");
    EXPECT_FALSE(dialog.IsEnabled(IDC_COPY_INITIALISATION));
    EXPECT_EQ(dialog.Text(IDC_COPIED_VERTICAL), "No data selected or unknown");
    EXPECT_EQ(dialog.Text(IDC_COPIED_HORIZONTAL), "Engine speed");
    EXPECT_THAT(dialog.Entries(IDC_MAP_HEADINGS), ElementsAre("(MD4) ", "(MD4) "));
    dialog.Click(IDC_COPY_HORIZONTAL);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(Config(0)), ElementsAre(Record(0x0010, 0, 0, "", kThrottle)));
  EXPECT_THAT(ecu().Transmitted(Map(0)), SizeIs(1));
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_HEADINGS), IsEmpty());
  Settle();

  ecu().Forget();
  Act("COSSETPIL", Description(3), IDD_SPECIAL_PASTE, [](Dialog& dialog) {
    for (const int box : {IDC_COPY_CONFIGURATION, IDC_COPY_VERTICAL, IDC_COPY_HORIZONTAL}) dialog.Click(box);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().NamesAsked(HOST_WRITE_VALUE), IsEmpty());
  EXPECT_THAT(ecu().Ended(), ElementsAre("COSTXT_PIL_3"));
}

TEST_F(OrvPil, TypedTextsReplaceTheCopiedOnesOfTheTextSetShown) {
  RunModule();
  Act("COPSETPIL", Description(0));
  Settle();
  Act("COSSETPIL", Description(1), IDD_SPECIAL_PASTE, [](Dialog& dialog) {
    TypeIn(dialog, IDC_VARIABLE_HEADINGS, "Boost");
    SetFocus(dialog.Item(IDC_COPY_VARIABLE_HEADINGS));
    EXPECT_FALSE(dialog.IsChecked(IDC_COPY_VARIABLE_HEADINGS));
    dialog.ChooseIndex(IDC_VARIABLE_COMMENTS, 1);
    TypeIn(dialog, IDC_VARIABLE_COMMENTS, "Pression");
    SetFocus(dialog.Item(IDC_MAP_HEADINGS));
    EXPECT_TRUE(dialog.IsChecked(IDC_COPY_VARIABLE_COMMENTS));
    dialog.Click(IDC_COPY_VARIABLE_HEADINGS);
    TypeIn(dialog, IDC_MAP_COMMENTS, "Typed but not left");
    dialog.Ok();
  });
  EXPECT_THAT(ecu()[Pilot(1)].headings, ElementsAre("Boost", "(MD1) "));
  EXPECT_THAT(ecu()[Pilot(1)].comments, ElementsAre("Comment", "Pression"));
  EXPECT_THAT(ecu()[Map(1)].comments, ElementsAre("Typed but not left", "Commentaire"));
  EXPECT_THAT(ecu()[Map(1)].headings, ElementsAre("(MD2) ", "(MD2) "));
}

TEST_F(OrvPil, ATextSetThatTheCopyLacksIsShownEmptyAndCanBeTyped) {
  RunModule();
  Act("COPSETPIL", Description(0));
  Settle();
  ecu().On(HOST_LIST_TEXT_LANGS, {}, [](const Request&) {
    return std::optional(Response{Payload::Integers({0x0409, 0x040C, 0x0407})});
  });
  ecu().On(HOST_GET_TEXT_LANG, {}, [](const Request&) { return std::optional(Response{0x0407}); });
  Act("COSSETPIL", Description(1), IDD_SPECIAL_PASTE, [](Dialog& dialog) {
    EXPECT_THAT(dialog.Entries(IDC_VARIABLE_HEADINGS), ElementsAre("(MD1) ", "(MD1) ", ""));
    TypeIn(dialog, IDC_VARIABLE_HEADINGS, "Ladedruck");
    dialog.Ok();
  });
  EXPECT_THAT(ecu()[Pilot(1)].headings, ElementsAre("(MD1) ", "(MD1) ", "Ladedruck"));
  Settle();

  // Without a text set there is nothing that typing could replace.
  ecu().Behave();
  ecu().Refuse(HOST_LIST_TEXT_LANGS);
  Act("COSSETPIL", Description(1), IDD_SPECIAL_PASTE, [](Dialog& dialog) {
    EXPECT_THAT(dialog.Entries(IDC_VARIABLE_HEADINGS), IsEmpty());
    TypeIn(dialog, IDC_VARIABLE_HEADINGS, "Typed");
    dialog.Click(IDC_COPY_VARIABLE_HEADINGS);
    dialog.Ok();
  });
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu()[Pilot(1)].headings, ElementsAre("(MD1) ", "(MD1) "));
}

TEST_F(OrvPil, ASpecialPasteKeepsToWhatTheTargetMayTake) {
  std::vector<int> descriptor = ecu()["DSC_PIL"].value.integers();
  descriptor.at(18) = 0x0001;  // The third module can only be a coordinate.
  ecu().AddDescriptor("DSC_PIL", {descriptor.begin() + 1, descriptor.end()});
  SetRecord(2, Record(0x0001));
  RunModule();
  Act("COPSETPIL", Description(1));
  Settle();
  Act("COSSETPIL", Description(2), IDD_SPECIAL_PASTE, [](Dialog& dialog) {
    EXPECT_EQ(dialog.Text(IDC_COPIED_TYPE), "Unknown or error");
    EXPECT_FALSE(dialog.IsChecked(IDC_COPY_CONFIGURATION));
    EXPECT_FALSE(dialog.IsEnabled(IDC_COPY_INITIALISATION));
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(Config(2)), ElementsAre(Record(0x0001, 0, 0, kWaterTemperature)));
  EXPECT_THAT(ecu().Written(Map(2)), IsEmpty());
  Settle();

  Change(Config(3), MakeTable({2, 6, 8}));
  Act("COSSETPIL", Description(3));
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Launch timer configuration\n" + kUnknownFormatText)));
}

// --- Value texts

TEST_F(OrvPil, MapValuesByType) {
  const struct {
    EcuTable record;
    int value;
    bool difference;
    std::string text;
  } cases[] = {
      {Record(0x0001), 0, false, "     OFF"},          {Record(0x0001), 0x8000, false, "      +0"},
      {Record(0x0001), 0x8000, true, "      +0"},      {Record(0x0001, 5), 1234, false, "    1234"},
      {Record(0x0001, 0x8000), 26, false, "  0x001A"}, {Record(0x0002), 1024, false, " 1.00000"},
      {Record(0x0002), 64512, false, "63.00000"},      {Record(0x0002), 64513, false, "  ERROR+"},
      {Record(0x0004), 150, false, "   1.500"},        {Record(0x0008), 0x8123, false, "    +291"},
      {Record(0x0010), 0x7FFF, false, "  ERROR-"},     {Record(0x0010), 0x8000, false, "   0.000"},
      {Record(0x0020), 5, false, "  ERROR+"},          {Record(0x0020), 0, false, "  ERROR-"},
      {Record(0x0040), 2, false, "  0x0002"},          {Record(0x0000), 7, false, "       7"},
      {Record(0x0003), 7, false, "       7"},          {Record(0x0003), 0x8001, true, "      +1"},
      {Record(0x0008), 0, false, "  ERROR-"},          {Record(0x0000), -1, false, "4294967295"},
  };
  SetLimit(10, 1);
  SetLimit(16, 1);
  RunModule();
  for (const auto& test : cases) {
    SCOPED_TRACE(Describe(test.record));
    Change(Config(1), test.record);
    EXPECT_EQ(MapText(1, test.value, test.difference), test.text);
  }
  EXPECT_EQ(plugin.ValueText("MAPPILOT", ecu().slot(), ecu().Id(kThrottle), 1, false), "        ");
  EXPECT_EQ(plugin.ValueText("MAPPILOT", 999, ecu().Id(Map(0)), 1, false), "        ");
}

TEST_F(OrvPil, PilotValuesByType) {
  const struct {
    EcuTable record;
    int value;
    bool difference;
    std::string text;
  } cases[] = {
      {Record(0x0040), 2, false, "  ERROR+"},
      {Record(0x0080), 1, false, "      ON"},
      {Record(0x0010), 0x8000 + 150, true, "  +1.500"},
      {Record(0x0010), 0x8000 - 5, true, "  -0.050"},
      {Record(0x0010), 0xFFFF, true, "+327.670"},
      {Record(0x0010), 0x8000 + 100000, true, "+1000.000"},
      {Record(0x0001, 5), -1, false, "4294967295"},
      {Record(0x0001, 0x8000), -2, false, "  0xFFFFFFFE"},
      {Record(0x0001, 0x8000), -2, true, "  0xFFFFFFFE"},
      {Record(0x0002, 0, 0, kWaterTemperature), 250, false, "25.0 C"},
      {Record(0x0002, 0, 0, "PILVAR_1"), 0, false, "     OFF"},
      {Record(0x0002), 7, false, "       7"},
      {Record(0x0004, 0x8000, 0x8000, kWaterTemperature), 3, true, "0.3 C"},
      {Record(0x0020), 0x8005, false, "      +5"},
      {Record(0x0001, 0x8000), 0x8005, true, "  0x8005"},
      {Record(0x0000), 3, false, "INACTIVE"},
      {Record(0x0003), 3, false, "        "},
  };
  RunModule();
  for (const auto& test : cases) {
    SCOPED_TRACE(Describe(test.record));
    Change(Config(1), test.record);
    EXPECT_EQ(VariableText(1, test.value, test.difference), test.text);
  }
  Change(Config(1), Record(0x0002, 0, 0, kWaterTemperature));
  ecu().Refuse(HOST_FORMAT_VALUE);
  EXPECT_EQ(VariableText(1, 250), "");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  ecu().Behave();

  ecu()[Config(1)].status = AttributeClass::NotReceived;
  NewMachine();
  ecu()[Config(1)].status = AttributeClass::NotReceived;
  RunModule();
  EXPECT_EQ(VariableText(1, 3), "        ");
  EXPECT_EQ(MapText(1, 3), "       3");
  EXPECT_EQ(MapText(1, 0x8003, true), "      +3");
}

TEST_F(OrvPil, AClosedMachineOrOneWhoseModulesFailedToLoadShowsNoPilotValue) {
  RunModule();
  EXPECT_EQ(MapText(1, 1024), " 1.00000");
  Close();
  EXPECT_EQ(MapText(1, 3), "        ");
  EXPECT_EQ(VariableText(1, 3), "        ");

  NewMachine();
  ecu().Remove(Pilot(2));
  RunModule();
  Messages();
  EXPECT_EQ(MapText(0, 3), "        ");
}

TEST_F(OrvPil, AMapAxisIsShownAsThePilotVariableThatFeedsIt) {
  ecu().AddMap("MAP_OTHER", "Other map");
  RunModule();
  Variable& map = ecu()["MAP_OTHER"];
  map.verticalInput = ecu().Id(Pilot(3));
  map.horizontalInput = ecu().Id(kThrottle);
  const auto text = [&](int position) {
    map.position = position;
    return plugin.ValueText("VALPILOT", ecu().slot(), map.id, 0, false);
  };
  EXPECT_EQ(text(static_cast<int>(0xFFFF0002)), "     OFF");
  EXPECT_EQ(text(0x0002FFFF), "        ");
  EXPECT_EQ(text(0x00020002), "        ");
  map.hasAlternateInputs = true;
  map.alternateHorizontalInput = ecu().Id(Pilot(3));
  EXPECT_EQ(text(0x0002FFFF), "     OFF");
}

}  // namespace
}  // namespace orv::sim
