#include "CVekCalOrdDialog.h"

#include <windowsx.h>

#include <algorithm>
#include <map>

#include "PilotMachine.h"
#include "dialogs/MachineMessages.h"
#include "resource.h"

namespace orv::pil {
namespace {

constexpr int kNameWidth = 300;
constexpr int kOrdinalWidth = 120;
constexpr int kStateWidth = 1000;
constexpr int kStateColumn = 2;
constexpr COLORREF kErrorColour = RGB(255, 0, 0);

}  // namespace

CVekCalOrdDialog::CVekCalOrdDialog(PilotMachine& machine, Text title, const EcuTable& order)
    : CDialog(IDD_ORDER, std::move(title)), machine_(machine), list_(*this, IDC_ORDER_LIST, machine.host()) {
  const std::size_t modules = order.empty() ? 0 : order.size() - 1;
  std::map<Word, int> carriers;
  for (std::size_t m = 0; m < modules; ++m) ++carriers[order[1 + m]];
  for (std::size_t m = 0; m < modules; ++m) {
    const Word ordinal = order[1 + m];
    const Standing standing = ordinal >= modules      ? Standing::OutOfLimits
                              : carriers[ordinal] > 1 ? Standing::Repeated
                                                      : Standing::Agreed;
    rows_.push_back({m, ordinal, standing});
  }
  std::ranges::stable_sort(rows_, std::less{}, &Row::ordinal);

  OnNotify(IDC_ORDER_LIST, NM_CUSTOMDRAW,
           [this](NMHDR& header) { return CustomDraw(reinterpret_cast<NMLVCUSTOMDRAW&>(header)); });
  OnNotify(IDC_ORDER_LIST, LVN_BEGINDRAG, [this](NMHDR& header) {
    BeginDrag(reinterpret_cast<NMLISTVIEW&>(header).iItem);
    return 0;
  });
  OnClick(IDC_APPLY, [this] { Apply(); });
  SetHelp({{IDC_ORDER_LIST, IDS_ORDER_HELP}, {IDC_ORDER_FRAME, IDS_ORDER_HELP}});
}

void CVekCalOrdDialog::OnInitDialog() {
  list_.AddColumn(LoadTextW(IDS_ORDER_NAME_COLUMN), kNameWidth);
  list_.AddColumn(LoadTextW(IDS_ORDER_ORDINAL_COLUMN), kOrdinalWidth);
  list_.AddColumn(LoadTextW(IDS_ORDER_STATE_COLUMN), kStateWidth);
  Fill();
  list_.Focus();
}

void CVekCalOrdDialog::Fill() {
  list_.Clear();
  for (std::size_t i = 0; i < rows_.size(); ++i) list_.AddRow({});
  shown_.assign(rows_.size(), Row{SIZE_MAX, 0, Standing::Agreed});
  RefreshRows();
}

// A caption that cannot be read leaves its name empty.
void CVekCalOrdDialog::RefreshRows() {
  for (std::size_t i = 0; i < rows_.size() && IsOpen(); ++i) {
    const Row& row = rows_[i];
    if (row == shown_[i]) continue;
    shown_[i] = row;
    const auto caption = machine_.host().ReadHostCaption(machine_.modules().at(row.module).pilotVariable);
    const TextId standing = row.standing == Standing::Agreed     ? IDS_ORDINAL_AGREED
                            : row.standing == Standing::Repeated ? IDS_ORDINAL_REPEATED
                                                                 : IDS_ORDINAL_OUT_OF_LIMITS;
    const int item = static_cast<int>(i);
    list_.SetCell(item, 0, caption.value_or(Text()));
    list_.SetCell(item, 1, Format(L"%u", row.ordinal + 1u));
    list_.SetCell(item, kStateColumn, LoadTextW(standing));
  }
}

LRESULT CVekCalOrdDialog::CustomDraw(NMLVCUSTOMDRAW& draw) const {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
      const std::size_t row = draw.nmcd.dwItemSpec;
      const bool faulty = row < rows_.size() && rows_[row].standing != Standing::Agreed;
      return faulty && draw.nmcd.uItemState != CDIS_SELECTED ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
    }
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
      if (draw.iSubItem != kStateColumn) return CDRF_DODEFAULT;
      draw.clrText = kErrorColour;
      return CDRF_NEWFONT;
    default: return CDRF_DODEFAULT;
  }
}

void CVekCalOrdDialog::BeginDrag(int row) {
  const std::vector<int> selected = list_.SelectedRows();
  if (selected.empty() || std::ranges::find(selected, row) == selected.end()) return;
  dragged_.clear();
  for (const int each : selected) dragged_.push_back(rows_.at(static_cast<std::size_t>(each)).module);
  hover_ = block_ = static_cast<std::size_t>(row);
  dragging_ = true;
  saved_ = rows_;
  SetCapture(hwnd());
  list_.SelectRows(0, 0);
  MoveDraggedRows(hover_);
}

bool CVekCalOrdDialog::IsDragging() const { return dragging_ && GetCapture() == hwnd(); }

// The block lands just after the hovered row when it moves down, just before it when it moves up, and at
// the end when the pointer is below the last row.
void CVekCalOrdDialog::MoveDraggedRows(std::size_t target) {
  if (target > block_ && target < rows_.size()) ++target;
  std::vector<std::optional<Row>> places;
  std::vector<std::optional<Row>> block;
  for (const Row& row : rows_) {
    const bool isDragged = std::ranges::find(dragged_, row.module) != dragged_.end();
    places.push_back(isDragged ? std::nullopt : std::optional(row));
  }
  for (const std::size_t module : dragged_) {
    block.push_back(*std::ranges::find(rows_, module, &Row::module));
  }
  places.insert(places.begin() + static_cast<std::ptrdiff_t>(std::min(target, places.size())), block.begin(),
                block.end());
  rows_.clear();
  for (const auto& place : places) {
    if (place) rows_.push_back(*place);
  }
  RefreshRows();
  block_ = static_cast<std::size_t>(std::ranges::find(rows_, dragged_.front(), &Row::module) - rows_.begin());
  list_.SelectRows(static_cast<int>(block_), static_cast<int>(dragged_.size()));
}

void CVekCalOrdDialog::Drag(POINT inDialog) {
  RECT bounds{};
  GetWindowRect(list_.hwnd(), &bounds);
  MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&bounds), 2);
  const POINT inList{0, inDialog.y - bounds.top};
  std::size_t target = 0;
  if (const auto row = list_.RowAt(inList)) {
    target = static_cast<std::size_t>(*row);
  } else {
    const auto top = static_cast<int>(list_.Send(LVM_GETTOPINDEX));
    RECT first{};
    first.left = LVIR_BOUNDS;
    list_.Send(LVM_GETITEMRECT, static_cast<WPARAM>(top), &first);
    if (inList.y < first.bottom) {
      target = static_cast<std::size_t>(top);
      if (top > 0) list_.Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(top - 1), FALSE);
    } else {
      target = static_cast<std::size_t>(top + list_.Send(LVM_GETCOUNTPERPAGE));
      if (target < rows_.size()) list_.Send(LVM_ENSUREVISIBLE, target, FALSE);
    }
  }
  if (target == hover_) return;
  MoveDraggedRows(target);
  hover_ = target;
}

bool CVekCalOrdDialog::EndDrag() {
  if (!IsDragging()) return false;
  dragging_ = false;
  ReleaseCapture();
  return true;
}

std::optional<LRESULT> CVekCalOrdDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      if (IsDragging()) Drag({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      break;
    case WM_LBUTTONUP: EndDrag(); break;
    case WM_SETFOCUS:
      // After Windows has put back the focus that the dialog had: the list takes it in any case.
      DefaultHandling(message, wParam, lParam);
      list_.Focus();
      return 0;
    default: break;
  }
  return std::nullopt;
}

// Escape during a drag puts the rows back as they were when it began.
void CVekCalOrdDialog::OnCancel() {
  if (!EndDrag()) return EndDialog(IDCANCEL);
  rows_ = saved_;
  RefreshRows();
  list_.SelectRows(0, 0);
}

void CVekCalOrdDialog::Apply() {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    rows_[i] = {rows_[i].module, static_cast<Word>(i), Standing::Agreed};
  RefreshRows();
  list_.Focus();
}

void CVekCalOrdDialog::OnOK() {
  if (std::ranges::any_of(rows_, [](const Row& row) { return row.standing != Standing::Agreed; })) {
    return ShowMachineMessage(machine_.host(), IDS_ORDER_REFUSED);
  }
  order_ = MakeTable(std::vector<Word>(rows_.size()));
  for (std::size_t i = 0; i < rows_.size(); ++i) order_.at(1 + rows_[i].module) = static_cast<Word>(i);
  EndDialog(IDOK);
}

}  // namespace orv::pil
