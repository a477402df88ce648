#include "CVekCalCosDialog.h"

#include <algorithm>

#include "resource.h"

namespace orv::pil {
namespace {

using namespace Configuration;
using enum TypeKind;

constexpr Word kOptionsOfMemorised = kMemorised | kReinitialise;

Text CaptionOfInput(Host& host, VariableId id, const std::string& name) {
  if (id == kNoVariable) return LoadTextW(IDS_NO_COPIED_INPUT);
  return host.ReadHostCaption(name).value_or(Text());
}

// A mask holds a state.
Word AsState(Word value) { return value > 1 ? 1 : value; }

}  // namespace

CVekCalCosDialog::CVekCalCosDialog(Host& host, Text title, const ModuleClipboard& clipboard,
                                   const ModuleRecord& target, Word allowed)
    : CDialog(IDD_SPECIAL_PASTE, std::move(title)),
      host_(host),
      clipboard_(clipboard),
      allowed_(allowed),
      record_(target),
      lists_{{{IDC_VARIABLE_HEADINGS, IDC_COPY_VARIABLE_HEADINGS, &ModuleClipboard::variableHeadings},
              {IDC_VARIABLE_COMMENTS, IDC_COPY_VARIABLE_COMMENTS, &ModuleClipboard::variableComments},
              {IDC_MAP_HEADINGS, IDC_COPY_MAP_HEADINGS, &ModuleClipboard::mapHeadings},
              {IDC_MAP_COMMENTS, IDC_COPY_MAP_COMMENTS, &ModuleClipboard::mapComments}}},
      type_(*this, IDC_COPIED_TYPE),
      initialisation_(*this, IDC_COPIED_INITIALISATION),
      verticalInput_(*this, IDC_COPIED_VERTICAL),
      horizontalInput_(*this, IDC_COPIED_HORIZONTAL) {
  const auto languages = host.ReadHostTextLanguages();
  textSets_ = languages ? languages->size() : 0;
  const auto current = host.ReadHostCurrentTextLanguage();
  int kept = 0;
  if (languages && current) {
    const auto found = std::ranges::find(*languages, *current);
    if (found != languages->end()) kept = static_cast<int>(found - languages->begin());
  }
  for (TextList& list : lists_) {
    list.kept = kept;
    Bind(list);
  }

  vertical_ = FindCopiedInput(host, clipboard_.verticalInput);
  verticalCaption_ = CaptionOfInput(host, vertical_, clipboard_.verticalInput);
  horizontal_ = FindCopiedInput(host, clipboard_.horizontalInput);
  horizontalCaption_ = CaptionOfInput(host, horizontal_, clipboard_.horizontalInput);
}

void CVekCalCosDialog::OnInitDialog() {
  InitCopyChoices();
  for (TextList& list : lists_) Fill(list);
}

void CVekCalCosDialog::InitCopyChoices() {
  for (const TextList& list : lists_) Item(list.box).SetChecked(false);
  for (const int box :
       {IDC_COPY_CONFIGURATION, IDC_COPY_INITIALISATION, IDC_COPY_VERTICAL, IDC_COPY_HORIZONTAL})
    Item(box).SetChecked(true);

  const Word copied = clipboard_.record.size() > 4 ? clipboard_.record[4] : 0;
  const auto disable = [this](int box) {
    Item(box).SetChecked(false);
    Item(box).Enable(false);
  };
  if (copied & ~allowed_) {
    type_.SetText(LoadTextW(IDS_COPIED_UNKNOWN));
    initialisation_.SetText({});
    disable(IDC_COPY_CONFIGURATION);
    disable(IDC_COPY_INITIALISATION);
  } else if (const ModuleType* type = TypeOf(copied)) {
    type_.SetText(LoadTextW(type->name()));
    TextId kind = IDS_COPIED_BY_ECU;
    if (type->start == Start::Forced && (copied & kForcedValue)) kind = IDS_COPIED_FORCED;
    if (type->start == Start::Memorised) {
      kind = (copied & kOptionsOfMemorised) == kOptionsOfMemorised ? IDS_COPIED_REINITIALISED
             : copied & kMemorised                                 ? IDS_COPIED_MEMORISED
                                                                   : IDS_COPIED_FIXED;
    }
    initialisation_.SetText(LoadTextW(kind));
    if (type->start == Start::Automatic) disable(IDC_COPY_INITIALISATION);
  } else {
    type_.SetText(LoadTextW(IDS_NOT_ACTIVATED));
    initialisation_.SetText({});
    disable(IDC_COPY_INITIALISATION);
  }
  verticalInput_.SetText(verticalCaption_);
  horizontalInput_.SetText(horizontalCaption_);
  autoCheck_ = true;
}

// A text set that the copy lacks shows as empty.
void CVekCalCosDialog::Fill(TextList& list) {
  const Control combo = Item(list.combo);
  const Names& texts = clipboard_.*list.texts;
  combo.Send(CB_RESETCONTENT);
  for (std::size_t k = 0; k < textSets_; ++k) {
    const Text text = k < texts.size() ? Widen(texts[k]) : Text();
    combo.Send(CB_INSERTSTRING, k, text.c_str());
  }
  combo.Send(CB_SETCURSEL, static_cast<WPARAM>(list.kept));
}

bool CVekCalCosDialog::IsDropped(const TextList& list) const {
  return SendMessageW(GetDlgItem(hwnd(), list.combo), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void CVekCalCosDialog::Bind(TextList& list) {
  const auto keep = [this, &list] {
    const auto current = static_cast<int>(Item(list.combo).Send(CB_GETCURSEL));
    if (current >= 0) list.kept = current;
  };
  const auto commitIfEdited = [this, &list] {
    if (list.edited) Commit(list);
  };
  OnCommand(list.combo, CBN_EDITCHANGE, [this, &list] {
    list.typed = Item(list.combo).GetText();
    list.edited = true;
  });
  OnCommand(list.combo, CBN_SELCHANGE, [=, this, &list] {
    if (!IsDropped(list)) return;
    list.edited ? Commit(list) : keep();
  });
  OnCommand(list.combo, CBN_SELENDOK, [=, this, &list] {
    if (list.edited) return Commit(list);
    if (!IsDropped(list)) keep();
  });
  OnCommand(list.combo, CBN_CLOSEUP, [this, &list] {
    if (list.edited) return Commit(list);
    Item(list.combo).Send(CB_SETCURSEL, static_cast<WPARAM>(list.kept));
  });
  OnCommand(list.combo, CBN_DROPDOWN, commitIfEdited);
  // A click on the list's own box commits the text without checking the box, so that the click toggles it.
  OnCommand(list.combo, CBN_KILLFOCUS, [this, &list] {
    if (!list.edited) return;
    const bool towardsBox = GetFocus() == GetDlgItem(hwnd(), list.box);
    const bool autoCheck = std::exchange(autoCheck_, autoCheck_ && !towardsBox);
    Commit(list);
    autoCheck_ = autoCheck;
  });
}

// Without a text set there is nothing for the typed text to replace.
void CVekCalCosDialog::Commit(TextList& list) {
  list.edited = false;
  if (textSets_ == 0) return;
  const Control combo = Item(list.combo);
  const auto kept = static_cast<WPARAM>(list.kept);
  combo.Send(CB_DELETESTRING, kept);
  combo.Send(CB_INSERTSTRING, kept, list.typed.c_str());
  combo.Send(CB_SETCURSEL, kept);
  Names& texts = clipboard_.*list.texts;
  if (texts.size() <= kept) texts.resize(kept + 1);
  texts[kept] = Narrow(list.typed);
  if (autoCheck_ && !Item(list.box).IsChecked()) Item(list.box).SetChecked(true);
}

void CVekCalCosDialog::OnOK() {
  for (TextList& list : lists_) {
    if (list.edited) Commit(list);
  }
  for (std::size_t group = 0; group < kTextGroups; ++group)
    pasted_[group] = Item(lists_[group].box).IsChecked();
  PasteConfiguration();
  if (Item(IDC_COPY_VERTICAL).IsChecked()) record_.inputs.vertical = IdPair::Of(vertical_);
  if (Item(IDC_COPY_HORIZONTAL).IsChecked()) record_.inputs.horizontal = IdPair::Of(horizontal_);
  record_.RepairDirectory();
  EndDialog(IDOK);
}

// Words 4 to 6 of the target take what the boxes choose of the copied record.
void CVekCalCosDialog::PasteConfiguration() {
  const auto copied = ModuleRecord::FromWords(clipboard_.record);
  pastesMap_ = Item(IDC_COPY_CONFIGURATION).IsChecked();
  const bool withInitialisation = Item(IDC_COPY_INITIALISATION).IsChecked();
  if (!copied || (!pastesMap_ && !withInitialisation)) return;
  const Word c = copied->configuration;
  const Word t = record_.configuration;
  const ModuleType* type = copied->type();
  const auto takeValues = [&](bool asStates) {
    record_.first = asStates ? AsState(copied->first) : copied->first;
    record_.second = asStates ? AsState(copied->second) : copied->second;
  };

  if (!type) {
    if (c == 0 && pastesMap_) {
      record_.configuration = 0;
      takeValues(false);
    }
    return;
  }
  switch (type->start) {
    case Start::Automatic:
      record_.configuration = c & ~kOptions;
      takeValues(false);
      break;
    case Start::Memorised:
      if (pastesMap_ && withInitialisation) {
        record_.configuration = c;
        takeValues(type->isMask);
      } else if (pastesMap_) {
        record_.configuration = static_cast<Word>((t & kOptionsOfMemorised) | (c & ~kOptionsOfMemorised));
      } else {
        record_.configuration = static_cast<Word>((t & ~kOptionsOfMemorised) | (c & kOptionsOfMemorised));
        takeValues(type->isMask);
      }
      break;
    case Start::Forced:
      if (pastesMap_ && withInitialisation) {
        record_.configuration = c;
        takeValues(false);
      } else if (pastesMap_) {
        record_.configuration = static_cast<Word>((t & kForcedValue) | (c & ~kForcedValue));
        record_.first = copied->first;
      } else {
        record_.configuration = static_cast<Word>((c & kForcedValue) | (t & ~kForcedValue));
        takeValues(false);
      }
      break;
  }
}

}  // namespace orv::pil
