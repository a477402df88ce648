#include "dialogs/CVekReport.h"

#include "dialogs/MachineMessages.h"

namespace orv {
namespace {

constexpr int kColumnWidth = 1000;

}  // namespace

CVekReport::CVekReport(Host& host, const ReportLayout& layout)
    : CDialog(layout.dialog), host_(host), layout_(layout), list_(*this, layout.list, host) {}

void CVekReport::Open() {
  Close();
  SetTitle(MachineTitle(host_, LoadTextW(layout_.title)));
  if (!IsOpen()) Create();
}

void CVekReport::Close() {
  Dismiss();
  orderText_.clear();
  generalText_.clear();
  lines_.clear();
}

void CVekReport::SetText(const Text& text) {
  generalText_ = text;
  Rebuild();
}

void CVekReport::SetOrderText(const Text& text) {
  orderText_ = text;
  Rebuild();
}

void CVekReport::AddLine(const Text& caption) { lines_.push_back({caption, {}}); }

void CVekReport::AddLinesFor(const Names& tables) {
  for (const std::string& table : tables) {
    const auto caption = layout_.lineCaptions ? host_.ReadHostCaption(table, *layout_.lineCaptions)
                                              : host_.ReadHostCaption(table);
    AddLine(ToUpper(caption.value_or(Text())));
  }
}

void CVekReport::RemoveLines() {
  lines_.clear();
  Rebuild();
}

void CVekReport::SetLine(std::size_t line, const Text& text) {
  if (line >= lines_.size()) return;
  lines_[line].text = text;
  Rebuild();
}

void CVekReport::UpdateVisibility() {
  if (!IsOpen()) return;
  const bool hasText = !Blocks().empty();
  if (hasText) Enable(true);  // The template is disabled, so that creating it takes no focus.
  Show(hasText);
}

void CVekReport::StayInFront(const CWnd& window) {
  if (!IsOpen() || Blocks().empty()) return;
  SetWindowPos(window.hwnd(), hwnd(), 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
  Focus();
}

void CVekReport::OnInitDialog() { list_.AddColumn({}, kColumnWidth); }

std::vector<Text> CVekReport::Blocks() const {
  std::vector<Text> blocks;
  if (!orderText_.empty()) blocks.push_back(orderText_);
  if (!generalText_.empty()) blocks.push_back(generalText_);
  for (const Line& line : lines_) {
    if (!line.text.empty()) blocks.push_back(line.caption + L'\n' + line.text);
  }
  return blocks;
}

void CVekReport::Rebuild() {
  if (!IsOpen()) return;
  list_.Clear();
  std::vector<Text> blocks = Blocks();
  if (layout_.keepsGeneralBlock && generalText_.empty() && !blocks.empty()) {
    blocks.insert(blocks.begin() + (orderText_.empty() ? 0 : 1), Text());
  }
  for (const Text& block : blocks) {
    for (const Text& row : SplitLines(block)) list_.AddRow({row});
    if (layout_.form == ReportForm::Blocks) list_.AddRow({});
  }
  UpdateVisibility();
}

}  // namespace orv
