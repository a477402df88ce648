#include "CVekCalFflDialog.h"

#include <commctrl.h>

#include "dialogs/WordSlider.h"
#include "dialogs/WordWindow.h"
#include "resource.h"
#include "ui/MessageBoxes.h"

namespace orv::ffl {
namespace {

constexpr ValueRange kWordRange{0, 0xFFFF};
constexpr std::array kSteps{100, 10, 1};

struct FieldIds {
  int slider;
  int value;
  std::array<int, 3> spins;  // In the order of kSteps.
};
constexpr FieldIds kFieldIds[] = {
    {IDC_FLOW_SLIDER, IDC_FLOW_VALUE, {IDC_FLOW_SPIN_100, IDC_FLOW_SPIN_10, IDC_FLOW_SPIN_1}},
    {IDC_MINIMUM_SLIDER, IDC_MINIMUM_VALUE, {IDC_MINIMUM_SPIN_100, IDC_MINIMUM_SPIN_10, IDC_MINIMUM_SPIN_1}},
    {IDC_MAXIMUM_SLIDER, IDC_MAXIMUM_VALUE, {IDC_MAXIMUM_SPIN_100, IDC_MAXIMUM_SPIN_10, IDC_MAXIMUM_SPIN_1}},
};

// Two-valued variables, such as switches, are told apart by the texts of their values.
bool ReadsAsTwoValued(Host& host, const std::string& name) {
  const auto zero = host.ReadHostValueTextW(name, 0);
  const auto one = host.ReadHostValueTextW(name, 1);
  const auto two = host.ReadHostValueTextW(name, 2);
  return zero && one && two && *zero != *one && *one == *two;
}

}  // namespace

std::optional<ValueRange> ReadResetRange(Host& host, const std::string& name,
                                         std::uint32_t twoValuedClasses) {
  const auto classes = host.ReadHostVariableClass(name);
  if (classes && (*classes & twoValuedClasses) && ReadsAsTwoValued(host, name)) return ValueRange{0, 1};
  return host.ReadHostVariableRange(name);
}

CVekCalFflDialog::CVekCalFflDialog(Host& host, Text title, const VariableFilter& filter,
                                   std::uint32_t twoValuedClasses, const FuelTable& table,
                                   std::function<void()> resetNow)
    : ScrollingDialog(IDD_SETTING, std::move(title)),
      host_(host),
      filter_(filter),
      twoValuedClasses_(twoValuedClasses),
      table_(table),
      resetNow_(std::move(resetNow)),
      variable_(*this, IDC_RESET_VARIABLE, host, IDS_NO_RESET_VARIABLE, [this] { OnChosen(); },
                {.ignoresKeptEntry = true}),
      fields_{{
          {Slider(*this, IDC_FLOW_SLIDER, [this](int position) { SetField(kFlow, position); }),
           CColorStatic(*this, IDC_FLOW_VALUE)},
          {Slider(*this, IDC_MINIMUM_SLIDER, [this](int position) { SetField(kMinimum, position); }),
           CColorStatic(*this, IDC_MINIMUM_VALUE)},
          {Slider(*this, IDC_MAXIMUM_SLIDER, [this](int position) { SetField(kMaximum, position); }),
           CColorStatic(*this, IDC_MAXIMUM_VALUE)},
      }} {
  for (const Field field : {kFlow, kMinimum, kMaximum}) {
    OnNotify(kFieldIds[field].slider, NM_CUSTOMDRAW, [this, field](NMHDR&) -> LRESULT {
      if (FollowsThumb(field)) SetField(field, fields_[field].slider.ReadPosition());
      return CDRF_DODEFAULT;
    });
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
      OnSpin(kFieldIds[field].spins[i], [this, field, step = kSteps[i]](int direction) {
        SetField(field, StepWord(WordOf(field), direction * step, RangeOf(field)));
      });
    }
  }
  OnClick(IDC_RESET_NOW, [this] {
    Item(IDC_RESET_NOW).Enable(false);
    resetNow_();
  });
  std::map<int, TextId> help;
  for (const int id : {IDC_RESET_VARIABLE, IDC_RESET_VARIABLE_LABEL, IDC_RESET_FRAME})
    help[id] = IDS_HELP_RESET;
  for (int id = IDC_MINIMUM_FRAME; id <= IDC_MINIMUM_SLIDER; ++id) help[id] = IDS_HELP_LIMITS;
  for (int id = IDC_MAXIMUM_FRAME; id <= IDC_MAXIMUM_SLIDER; ++id) help[id] = IDS_HELP_LIMITS;
  for (int id = IDC_FLOW_SETTING_FRAME; id <= IDC_FLOW_LABEL; ++id) help[id] = IDS_HELP_FLOW;
  for (int id = IDC_FLOW_FRAME; id <= IDC_FLOW_SLIDER; ++id) help[id] = IDS_HELP_FLOW;
  SetHelp(std::move(help));
}

void CVekCalFflDialog::OnInitDialog() {
  Item(IDC_NOTE).SetText(LoadTextW(IDS_SETTING_NOTE));
  candidates_ = BuildCandidateList(host_, filter_);
  if (!host_.IsLive()) Item(IDC_RESET_NOW).Enable(false);
  Refresh();
}

void CVekCalFflDialog::OnOK() {
  if (table_.resetMinimum <= table_.resetMaximum) return EndDialog(IDOK);
  Refresh();
  ShowMessage(LoadTextW(IDS_LIMITS_REVERSED));
}

void CVekCalFflDialog::OnResetDone() { Item(IDC_RESET_NOW).Enable(true); }

void CVekCalFflDialog::Refresh() {
  tracking_ = false;
  const VariableId id = table_.resetVariable.id();
  variable_.Fill(candidates_, filter_, id);
  kept_ = variable_.combo().selection();
  const std::string& name = variable_.name();
  // A range that cannot be read leaves the limits as they are, until the user moves them.
  const auto range = name.empty() ? std::nullopt : ReadResetRange(host_, name, twoValuedClasses_);
  limits_ = range.value_or(ValueRange{});
  limitsRead_ = range.has_value();
  for (const Field field : {kFlow, kMinimum, kMaximum}) {
    fields_[field].slider.SetRange(RangeOf(field).min, RangeOf(field).max);
    ShowField(field);
  }
  tracking_ = true;
  const bool hasVariable = kept_ != 0;
  for (const Field field : {kMinimum, kMaximum}) {
    fields_[field].slider.Enable(hasVariable);
    for (const int spin : kFieldIds[field].spins) Item(spin).Enable(hasVariable);
  }
}

void CVekCalFflDialog::OnChosen() {
  const int chosen = variable_.combo().selection();
  if (chosen == std::exchange(kept_, chosen)) return;
  const VariableId id = variable_.id();
  if (id != kNoVariable) {
    if (const auto range = ReadResetRange(host_, variable_.name(), twoValuedClasses_))
      limits_ = WordRange(*range);
    table_.resetVariable = IdPair::Of(id);
    FitWindow(table_.resetMinimum, table_.resetMaximum, limits_);
  } else {
    limits_ = {};
    table_.resetVariable = {};
    table_.resetMinimum = table_.resetMaximum = 0;
  }
  Refresh();
  variable_.combo().Focus();
}

Word& CVekCalFflDialog::WordOf(Field field) {
  switch (field) {
    case kMinimum: return table_.resetMinimum;
    case kMaximum: return table_.resetMaximum;
    default: return table_.injectorFlow;
  }
}

ValueRange CVekCalFflDialog::RangeOf(Field field) const {
  return field == kFlow ? kWordRange : WordRange(limits_);
}

void CVekCalFflDialog::ShowField(Field field) {
  const Word value = WordOf(field);
  // Without a variable the limits are 0, whatever the table says.
  const bool shown = field == kFlow || table_.HasResetVariable();
  fields_[field].slider.SetPosition(shown ? value : 0);
  Text text;
  if (field == kFlow) {
    text = std::to_wstring(value);
  } else if (shown && !variable_.name().empty()) {
    text = host_.ReadHostValueTextW(variable_.name(), value).value_or(Text());
  }
  fields_[field].value.SetText(text);
}

// A word is where its slider draws its thumb. Limits without a variable, which show as 0, or without the
// range, which leaves their sliders no room, stay as they are.
bool CVekCalFflDialog::FollowsThumb(Field field) const {
  return tracking_ && (field == kFlow || (table_.HasResetVariable() && limitsRead_));
}

void CVekCalFflDialog::SetField(Field field, int value) {
  const auto word = static_cast<Word>(value);
  if (word == WordOf(field)) return;
  WordOf(field) = word;
  ShowField(field);
}

}  // namespace orv::ffl
