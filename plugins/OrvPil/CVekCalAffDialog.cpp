#include "CVekCalAffDialog.h"

#include <commctrl.h>

#include <algorithm>

#include "resource.h"

namespace orv::pil {
namespace {

using namespace Configuration;

constexpr int kLargestValue = 0xFFFF;
constexpr int kTickFrequency = 1024;

constexpr Word kStandard = 0;
constexpr Word kUnsigned = 1;
constexpr Word kHexadecimal = 0xFFFF;

Text TypeName(const ModuleType* type) { return LoadTextW(type ? type->name() : IDS_NOT_ACTIVATED); }

}  // namespace

CVekCalAffDialog::CVekCalAffDialog(PilotMachine& machine, std::size_t module, const ModuleRecord& record,
                                   Text title)
    : CDialog(IDD_CONFIGURATION, std::move(title)),
      host_(machine.host()),
      machine_(machine),
      module_(module),
      allowed_(machine.modules().at(module).allowed),
      record_(NormaliseForEdit(record, allowed_)),
      type_(*this, IDC_TYPE, [this](int entry) { ChooseType(entry); }),
      slider_(*this, IDC_INIT_SLIDER, [this](int position) { Slide(position); }),
      value_(*this, IDC_INIT_VALUE) {
  OnSpin(IDC_INIT_SPIN, [this](int step) { Step(step); });
  OnClick(IDC_MEMORISED, [this] { ToggleMemorised(); });
  OnClick(IDC_FORCED, [this] { ToggleForced(); });
  OnClick(IDC_STANDARD, [this] { SetDisplayMode(kStandard); });
  OnClick(IDC_UNSIGNED, [this] { SetDisplayMode(kUnsigned); });
  OnClick(IDC_HEXADECIMAL, [this] { SetDisplayMode(kHexadecimal); });
}

void CVekCalAffDialog::OnInitDialog() {
  slider_.SetRange(0, kLargestValue);
  slider_.Send(TBM_SETTICFREQ, kTickFrequency);

  std::vector<Text> entries{TypeName(nullptr)};
  types_ = {nullptr};
  for (const ModuleType& type : kModuleTypes) {
    if (!(allowed_ & type.bit)) continue;
    if (record_.configuration & type.bit) selection_ = static_cast<int>(types_.size());
    types_.push_back(&type);
    entries.push_back(TypeName(&type));
  }
  type_.Fill(entries, selection_);
  UpdateControls();
  if (const ModuleType* type = selected(); type && machine_.CountOn(*type) > machine_.limits().modules(*type))
    WarnOfFullType(machine_.CountOn(*type), *type);
}

void CVekCalAffDialog::ChooseType(int entry) {
  if (entry == selection_) return;
  selection_ = entry;
  const ModuleType* type = selected();
  record_.configuration &= kSelection;
  record_.first = type ? type->resetFirst : 0;
  record_.second = type ? type->resetSecond : 0;
  UpdateControls();
  if (type && !machine_.CanTake(module_, *type)) WarnOfFullType(machine_.CountOn(*type), *type);
}

// Only a warning: the control that follows the edit will report it.
void CVekCalAffDialog::WarnOfFullType(std::size_t count, const ModuleType& type) const {
  ShowMessage(L'\n' + LoadTextW(IDS_TOO_MANY_ON_TYPE) + LoadTextW(type.name()) +
                  LoadTextW(IDS_TOO_MANY_COUNT) + Format(L"%u", static_cast<unsigned>(count)) +
                  LoadTextW(IDS_TOO_MANY_LIMIT) + Format(L" %u", unsigned{machine_.limits().modules(type)}),
              Icon::Warning);
}

void CVekCalAffDialog::UpdateControls() {
  const ModuleType* type = selected();
  const InitialisationForm form = type ? type->form : InitialisationForm::None;
  const Word g = record_.configuration;
  const std::size_t valueWord = type ? type->valueWord().value_or(5) : 5;

  slider_.SetPosition(record_.word(valueWord));
  value_.SetText(Widen(ValueText(type)));
  Item(IDC_TYPE_LABEL).SetText(Label(type));
  const bool isCoordinate = Is(type, TypeKind::Coordinate);
  for (const int radio : {IDC_STANDARD, IDC_UNSIGNED, IDC_HEXADECIMAL}) Item(radio).Show(isCoordinate);
  const int mode = record_.first == 0       ? IDC_STANDARD
                   : record_.first < 0x8000 ? IDC_UNSIGNED
                                            : IDC_HEXADECIMAL;
  for (const int radio : {IDC_STANDARD, IDC_UNSIGNED, IDC_HEXADECIMAL}) Item(radio).SetChecked(radio == mode);
  Item(IDC_NOTE).SetText(LoadTextW(type ? type->help() : IDS_NOT_ACTIVATED_HELP));

  Control memorised = Item(IDC_MEMORISED);
  Control forced = Item(IDC_FORCED);
  Control spin = Item(IDC_INIT_SPIN);
  Item(IDC_INIT_FRAME).Enable(form != InitialisationForm::None);
  Item(IDC_INIT_LABEL)
      .SetText(LoadTextW(form == InitialisationForm::Forced ? IDS_INIT_BEFORE_CALCULATION
                                                            : IDS_INIT_NO_MEMORISATION));
  switch (form) {
    case InitialisationForm::Forced:
      memorised.Enable(false);
      forced.Enable(true);
      forced.SetChecked(g & kForcedValue);
      spin.Enable(g & kForcedValue);
      slider_.Enable(g & kForcedValue);
      value_.SetActive(g & kForcedValue);
      break;
    case InitialisationForm::Memorised:
    case InitialisationForm::MemorisedState:
      memorised.Enable(true);
      memorised.SetChecked(g & kMemorised);
      forced.Enable(g & kMemorised);
      forced.SetChecked((g & kMemorised) && (g & kReinitialise));
      spin.Enable(true);
      slider_.Enable(form == InitialisationForm::Memorised);
      value_.SetActive(true);
      break;
    case InitialisationForm::None:
      for (const Control& box : {memorised, forced}) {
        box.Enable(false);
        box.SetChecked(false);
      }
      spin.Enable(false);
      slider_.Enable(false);
      value_.SetActive(false);
      break;
  }

  const TextId initialisationHelp = form == InitialisationForm::Forced ? IDS_HELP_FORCED_INIT
                                    : form == InitialisationForm::None ? IDS_HELP_NO_INIT
                                                                       : IDS_HELP_MEMORISED_INIT;
  std::map<int, TextId> help{{IDC_TYPE_FRAME, IDS_HELP_TYPE},  {IDC_TYPE, IDS_HELP_TYPE},
                             {IDC_TYPE_LABEL, IDS_HELP_TYPE},  {IDC_STANDARD, IDS_HELP_DISPLAY},
                             {IDC_UNSIGNED, IDS_HELP_DISPLAY}, {IDC_HEXADECIMAL, IDS_HELP_DISPLAY}};
  for (const int id :
       {IDC_MEMORISED, IDC_INIT_SLIDER, IDC_INIT_FRAME, IDC_INIT_VALUE, IDC_INIT_LABEL, IDC_FORCED})
    help[id] = initialisationHelp;
  SetHelp(std::move(help));
}

// "On" the variable that the module computes, or, for an average or a differential, the one it works on.
Text CVekCalAffDialog::Label(const ModuleType* type) {
  if (!type) return LoadTextW(IDS_MODULE_SELECTION);
  const TextId fallback = type->labelsItsInput ? IDS_ON_VARIABLE : IDS_MODULE_SELECTION;
  std::optional<std::string> variable = machine_.modules()[module_].pilotVariable;
  if (type->labelsItsInput) {
    const VariableId input = record_.inputs.vertical.raw();
    variable = record_.inputs.vertical.IsSet() ? host_.GetVariableName(input) : std::nullopt;
  }
  const auto caption = variable ? host_.ReadHostCaption(*variable) : std::nullopt;
  return caption ? Substitute(LoadTextW(IDS_ON_CAPTION), {*caption}) : LoadTextW(fallback);
}

std::string CVekCalAffDialog::ValueText(const ModuleType* type) const {
  const Word bit = type ? type->bit : 0;
  switch (type ? type->form : InitialisationForm::None) {
    case InitialisationForm::Forced:
      if (!(record_.configuration & kForcedValue)) return {};
      return machine_.FormatPilotValue(
          module_, record_.second, bit,
          Is(type, TypeKind::Coordinate) ? std::optional(record_.first) : std::nullopt);
    default: return machine_.FormatPilotValue(module_, record_.first, bit);
  }
}

void CVekCalAffDialog::Step(int step) {
  const ModuleType* type = selected();
  const auto word = type ? type->valueWord() : std::nullopt;
  if (!word) return;
  const int value = record_.word(*word) + step;
  if (value < 0 || value > type->largestValue()) return;
  record_.word(*word) = static_cast<Word>(value);
  value_.SetText(Widen(ValueText(type)));
  slider_.SetPosition(value);
}

void CVekCalAffDialog::Slide(int position) {
  const ModuleType* type = selected();
  const auto word = type && !type->isMask ? type->valueWord() : std::nullopt;
  if (!word || position == record_.word(*word)) return;
  record_.word(*word) = static_cast<Word>(std::clamp(position, 0, kLargestValue));
  value_.SetText(Widen(ValueText(type)));
}

// Memorising also asks the ECU to start once from the record's value.
void CVekCalAffDialog::ToggleMemorised() {
  if (Item(IDC_MEMORISED).IsChecked()) {
    record_.configuration |= kMemorised | kReinitialise;
  } else {
    record_.configuration &= ~(kMemorised | kReinitialise);
  }
  UpdateControls();
}

void CVekCalAffDialog::ToggleForced() {
  const ModuleType* type = selected();
  if (!type || type->form == InitialisationForm::None) return;
  const Word bit = type->form == InitialisationForm::Forced ? kForcedValue : kReinitialise;
  if (Item(IDC_FORCED).IsChecked()) {
    record_.configuration |= bit;
  } else {
    record_.configuration &= ~bit;
  }
  UpdateControls();
}

void CVekCalAffDialog::SetDisplayMode(Word mode) {
  record_.first = mode;
  UpdateControls();
}

void CVekCalAffDialog::OnOK() {
  const ModuleType* type = selected();
  record_.configuration = type ? type->bit : 0;
  switch (type ? type->start : Start::Automatic) {
    case Start::Memorised:
      if (Item(IDC_MEMORISED).IsChecked()) {
        record_.configuration |= kMemorised;
        if (Item(IDC_FORCED).IsChecked()) record_.configuration |= kReinitialise;
      }
      break;
    case Start::Forced:
      if (Item(IDC_FORCED).IsChecked()) record_.configuration |= kForcedValue;
      break;
    case Start::Automatic: record_.first = Is(type, TypeKind::Differential) ? 0x8000 : 0; break;
  }
  if (!type) record_.inputs = {};
  EndDialog(IDOK);
}

}  // namespace orv::pil
