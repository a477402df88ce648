#include "host/Host.h"

#include <algorithm>
#include <array>
#include <utility>

#include "host/ProcessEnd.h"
#include "host/Underway.h"

namespace orv {
namespace {

constexpr int kFullRightsLevel = 5;
constexpr int kUnusableDocument = -3;

HostBlock OptionalInteger(std::optional<int> value) {
  return value ? HostBlock::Integer(*value) : HostBlock();
}

int PackHalves(unsigned high, unsigned low) {
  return static_cast<int>(std::min(high, 0xFFFFu) << 16 | std::min(low, 0xFFFFu));
}

// A value text's request: the third integer goes only with a difference.
HostBlock FormatRequest(int value, bool difference, unsigned first, unsigned second) {
  const std::array request{PackHalves(first, second), value, 1};
  return HostBlock::Integers(std::span(request).first(difference ? 3 : 2));
}

}  // namespace

Host::Host(PFN_ACTIONDLL entry, unsigned slot, ErrorDisplay showError, CaptionRequest captionRequest)
    : entry_(entry), slot_(slot), showError_(std::move(showError)), captionRequest_(captionRequest) {}

void Host::ShowHostError(int code) {
  if (showError_) showError_(*this, code);
}

// --- The call sequence

Host::Reply Host::Call(HostService service, const std::string& name, HostBlock request) {
  // Once the process ends, the host's own objects and threads may be gone.
  if (!entry_ || ProcessEnds()) return {HOST_ERR_TARGET, {}};
  const bool isQuery = !request.HasData();
  HostData io = request.Release();
  const int code = entry_(static_cast<int>(slot_), service, name.c_str(), &io);
  if (code == HOST_OK) return {code, HostBlock(io)};
  // A refused request is ours again; after a refused query `io` means nothing.
  if (!isQuery) request = HostBlock(io);
  return {code, {}};
}

bool Host::Tell(HostService service, const std::string& name, HostBlock request, Refusals refusals) {
  const int code = Call(service, name, std::move(request)).code;
  if (code != HOST_OK && refusals == Refusals::Shown) ShowHostError(code);
  return code == HOST_OK;
}

template <class Value>
std::optional<Value> Host::Ask(Shape<Value> shape, HostService service, const std::string& name,
                               HostBlock request) {
  Reply reply = Call(service, name, std::move(request));
  std::optional<Value> value = (std::exchange(reply.block, {}).*shape)();
  if (!value) ShowHostError(reply.code == HOST_OK ? HOST_ERR_REPLY : reply.code);
  return value;
}

std::optional<int> Host::AskInteger(HostService service, const std::string& name, HostBlock request) {
  return Ask(&HostBlock::AsInteger, service, name, std::move(request));
}

std::optional<Text> Host::AskText(HostService service, const std::string& name, HostBlock request) {
  return Ask(&HostBlock::AsWideText, service, name, std::move(request));
}

// --- Handshake

std::optional<int> Host::ReadHostVersion() { return Call(HOST_GET_VERSION, {}).block.AsInteger(); }

std::optional<int> Host::ReadHostLanguage() { return Call(HOST_GET_LANGUAGE, {}).block.AsInteger(); }

void Host::RegisterModule(const std::string& module) {
  Call(HOST_REGISTER_MODULE, module, HostBlock::Integer(1));
}

// --- The machine and its user

bool Host::ReadHostLevel() {
  const auto level = AskInteger(HOST_GET_SLOT_LEVEL, {});
  if (level) level_ = *level;
  return level.has_value();
}

bool Host::RefreshMachineName() {
  const auto name = AskText(HOST_GET_MACHINE_NAME, {});
  if (name) machineName_ = *name;
  return name.has_value();
}

Text Host::GetMachineName() {
  if (const auto name = Call(HOST_GET_MACHINE_NAME, {}).block.AsText()) machineName_ = Widen(*name);
  return machineName_;
}

std::optional<int> Host::ReadHostRightsLevel() {
  return AskInteger(HOST_GET_RIGHTS, {}, HostBlock::Integer(kFullRightsLevel));
}

bool Host::HasFullRights() {
  const auto level = ReadHostRightsLevel();
  return level && *level >= 0 && *level <= kFullRightsLevel;
}

std::optional<int> Host::ReadMachineLinkState() { return AskInteger(HOST_GET_LINK_STATE, {}); }

bool Host::IsConnected() { return ReadMachineLinkState().value_or(kNotConnected) != kNotConnected; }

std::optional<int> Host::ReadHostTime() { return AskInteger(HOST_GET_TIME_MS, {}); }

std::optional<int> Host::ReadHostUserValue(const std::string& name) {
  return Call(HOST_GET_USER_VALUE, name).block.AsInteger();
}

bool Host::DeclareDocumentUnusable() {
  return Tell(HOST_MARK_UNUSABLE, {}, HostBlock::Integer(kUnusableDocument));
}

// --- Actions

void Host::EndHostAction(const std::string& tag) { Call(HOST_END_ACTION, tag); }

std::optional<std::string> Host::ReadActionObjectName(const std::string& tag) {
  return Ask(&HostBlock::AsText, HOST_GET_ACTION_OBJECT, tag);
}

std::optional<std::string> Host::ReadHostActionTitle(const std::string& name) {
  return Ask(&HostBlock::AsText, HOST_GET_ACTION_TITLE, name);
}

std::optional<int> Host::ReadHostActionRight(const std::string& tag) {
  return AskInteger(HOST_GET_ACTION_RIGHT, tag);
}

// --- Functions, pages and displays

bool Host::QueryHostFunction(const std::string& item) {
  return Call(HOST_QUERY_FUNCTION, item).block.AsInteger().value_or(0) != 0;
}

bool Host::QueryHostPage(const std::string& item) {
  return Call(HOST_QUERY_PAGE, item).block.AsInteger().value_or(0) != 0;
}

bool Host::QueryHostDisplay(const std::string& item) {
  return Call(HOST_QUERY_DISPLAY, item).block.AsInteger().value_or(0) != 0;
}

bool Host::EnableHostFunction(const std::string& item, bool enabled) {
  return Tell(HOST_ENABLE_FUNCTION, item, HostBlock::Integer(enabled));
}

bool Host::EnableHostPage(const std::string& item, bool enabled) {
  return Tell(HOST_ENABLE_PAGE, item, HostBlock::Integer(enabled));
}

std::optional<int> Host::ReadHostDisplayLink(const std::string& item, VariableId variable) {
  Reply reply = Call(HOST_GET_DISPLAY_LINK, item, HostBlock::Integer(variable));
  if (reply.code != HOST_OK) {
    ShowHostError(reply.code);
    return std::nullopt;
  }
  return std::exchange(reply.block, {}).AsInteger().value_or(kUnreadableDisplayLink);
}

bool Host::LinkHostDisplay(const std::string& item, VariableId variable, int value) {
  return Tell(HOST_LINK_DISPLAY, item, HostBlock::Integers(std::array{variable, value}));
}

bool Host::UnlinkHostDisplay(const std::string& item, VariableId variable) {
  return Tell(HOST_UNLINK_DISPLAY, item, HostBlock::Integer(variable));
}

// --- Names and identifiers

Names Host::ReadAllVariableNames() {
  return Call(HOST_LIST_VARIABLES, {}).block.AsTextList().value_or(Names{});
}

bool Host::HostVariableExists(const std::string& name) { return Call(HOST_GET_VAR_ID, name).block.HasData(); }

std::optional<std::string> Host::GetVariableName(VariableId id) {
  if (auto name = Call(HOST_GET_VAR_NAME, {}, HostBlock::Integer(id)).block.AsText()) return name;
  for (std::string& name : ReadAllVariableNames()) {
    if (Call(HOST_GET_VAR_ID, name).block.AsInteger() == id) return std::move(name);
  }
  return std::nullopt;
}

std::optional<VariableId> Host::ReadHostVariableId(const std::string& name) {
  return AskInteger(HOST_GET_VAR_ID, name);
}

std::optional<VariableId> Host::LookUpVariableId(const std::string& name) {
  return HostVariableExists(name) ? ReadHostVariableId(name) : kNoVariable;
}

// --- What the host knows of a variable

std::optional<int> Host::ReadHostVariableAttributes(const std::string& name) {
  return AskInteger(HOST_GET_VAR_STATUS, name);
}

Availability Host::ClassifyHostVariable(const std::string& name, Strictness strictness) {
  if (!HostVariableExists(name)) return Availability::NotReceived;
  const auto attributes = static_cast<std::uint32_t>(ReadHostVariableAttributes(name).value_or(0));
  switch (static_cast<AttributeClass>(attributes & kAttributeMask)) {
    case AttributeClass::Usable: return Availability::Usable;
    case AttributeClass::InError: return Availability::InError;
    case AttributeClass::UsableWithErrors:
      return strictness == Strictness::Strict ? Availability::InError : Availability::Usable;
    default: return Availability::NotReceived;
  }
}

bool Host::IsReceived(const std::string& name) {
  return ClassifyHostVariable(name, Strictness::Strict) != Availability::NotReceived;
}

bool Host::IsPresent(const std::string& name) {
  return ClassifyHostVariable(name, Strictness::Lenient) == Availability::Usable;
}

bool Host::IsSound(const std::string& name) {
  return ClassifyHostVariable(name, Strictness::Strict) == Availability::Usable;
}

bool Host::ReadHostTableValidity(const std::string& name) {
  return AskInteger(HOST_GET_CHANGED, name).value_or(0) != 0;
}

bool Host::ReadHostVariableFlag10(const std::string& name) {
  return AskInteger(HOST_IS_LISTABLE, name).value_or(0) != 0;
}

bool Host::ReadHostVariableFlag12(const std::string& name) {
  return AskInteger(HOST_IS_USABLE, name).value_or(0) != 0;
}

std::optional<int> Host::ReadHostVariableKind(const std::string& name) {
  return AskInteger(HOST_GET_VAR_KIND, name);
}

std::optional<std::uint32_t> Host::ReadHostVariableClass(const std::string& name) {
  return AskInteger(HOST_GET_VAR_CLASS, name);
}

std::optional<ValueRange> Host::ReadHostVariableRange(const std::string& name) {
  const auto bounds = Ask(&HostBlock::AsIntegers, HOST_GET_VAR_RANGE, name);
  if (!bounds) return std::nullopt;
  if (bounds->size() == 2) return ValueRange{bounds->front(), bounds->back()};
  ShowHostError(HOST_ERR_REPLY);
  return std::nullopt;
}

std::optional<bool> Host::ReadHostActiveState(const std::string& name) {
  const auto state = AskInteger(HOST_GET_ACTIVE, name);
  return state ? std::optional(*state != 0) : std::nullopt;
}

bool Host::WriteHostActiveState(const std::string& name, bool active) {
  return Tell(HOST_SET_ACTIVE, name, HostBlock::Integer(active));
}

std::optional<int> Host::ReadHostStateWord(const std::string& name) {
  return AskInteger(HOST_GET_STATE_WORD, name);
}

bool Host::WriteHostStateWord(const std::string& name, int word) {
  return Tell(HOST_SET_STATE_WORD, name, HostBlock::Integer(word));
}

bool Host::SetHostErrorMark(const std::string& name, bool errors) {
  return Tell(HOST_SET_ERROR_MARK, name, HostBlock::Integer(errors));
}

bool Host::RefreshHostObject(const std::string& name) { return Tell(HOST_REFRESH_OBJECT, name); }

bool Host::UpdateHostObject(const std::string& name) { return Tell(HOST_UPDATE_OBJECT, name); }

// --- Values

std::optional<int> Host::ReadHostInt(const std::string& name) { return AskInteger(HOST_READ_VALUE, name); }

std::optional<EcuTable> Host::ReadHostShortTable(const std::string& name) {
  return Ask(&HostBlock::AsShortTable, HOST_READ_VALUE, name);
}

std::optional<DescriptorTable> Host::ReadHostIntTable(const std::string& name) {
  return Ask(&HostBlock::AsIntTable, HOST_READ_VALUE, name);
}

std::optional<std::string> Host::ReadHostBuffer(const std::string& name) {
  return Ask(&HostBlock::AsBytes, HOST_READ_VALUE, name);
}

bool Host::WriteHostInt(const std::string& name, int value) {
  return Tell(HOST_WRITE_VALUE, name, HostBlock::Integer(value));
}

bool Host::WriteHostShortTable(const std::string& name, const EcuTable& table, Refusals refusals) {
  return Tell(HOST_WRITE_VALUE, name, HostBlock::Table(table), refusals);
}

bool Host::WriteHostText(const std::string& name, const std::string& text) {
  return Tell(HOST_WRITE_VALUE, name, HostBlock::Text(text));
}

// --- Texts

std::optional<Text> Host::ReadHostCaption(const std::string& name) {
  return ReadHostCaption(name, captionRequest_);
}

std::optional<Text> Host::ReadHostCaption(const std::string& name, CaptionRequest request) {
  return AskText(HOST_GET_CAPTION, name,
                 request == CaptionRequest::Zero ? HostBlock::Integer(0) : HostBlock());
}

std::optional<std::string> Host::ReadHostValueTextA(const std::string& name, int value, bool difference,
                                                    unsigned first, unsigned second) {
  return Ask(&HostBlock::AsText, HOST_FORMAT_VALUE, name, FormatRequest(value, difference, first, second));
}

std::optional<Text> Host::ReadHostValueTextW(const std::string& name, int value, bool difference,
                                             unsigned first, unsigned second) {
  const auto text = ReadHostValueTextA(name, value, difference, first, second);
  return text ? std::optional(Widen(*text)) : std::nullopt;
}

std::optional<Text> Host::ReadHostValueTextQuietly(const std::string& name, int value) {
  const auto text = Call(HOST_FORMAT_VALUE, name, FormatRequest(value, false, 0, 0)).block.AsText();
  return text ? std::optional(Widen(*text)) : std::nullopt;
}

std::optional<Text> Host::ReadHostCurrentValueText(const std::string& name, unsigned first, unsigned second) {
  return AskText(HOST_GET_VALUE_TEXT, name, HostBlock::Integer(PackHalves(first, second)));
}

std::optional<int> Host::ReadHostCurrentTextLanguage() { return AskInteger(HOST_GET_TEXT_LANG, {}); }

std::optional<std::vector<int>> Host::ReadHostTextLanguages() {
  return Ask(&HostBlock::AsIntegers, HOST_LIST_TEXT_LANGS, {});
}

std::optional<Names> Host::ReadHostHeadingTexts(const std::string& name, std::optional<int> selector) {
  return Ask(&HostBlock::AsTextList, HOST_GET_HEADINGS, name, OptionalInteger(selector));
}

std::optional<Names> Host::ReadHostCommentTexts(const std::string& name, std::optional<int> selector) {
  return Ask(&HostBlock::AsTextList, HOST_GET_COMMENTS, name, OptionalInteger(selector));
}

bool Host::WriteHostHeadingTexts(const std::string& name, const Names& texts) {
  return Tell(HOST_SET_HEADINGS, name, HostBlock::TextList(texts));
}

bool Host::RewriteHostHeadingTexts(const std::string& name, const Names& texts) {
  return Tell(HOST_RETAG_HEADINGS, name, HostBlock::TextList(texts));
}

bool Host::WriteHostCommentTexts(const std::string& name, const Names& texts) {
  return Tell(HOST_SET_COMMENTS, name, HostBlock::TextList(texts));
}

// --- Maps

std::optional<EcuTable> Host::ReadHostMapTable(const std::string& map) {
  return Ask(&HostBlock::AsShortTable, HOST_READ_MAP_TABLE, map);
}

std::optional<MapPosition> Host::ReadHostMapPosition(const std::string& map) {
  const auto halves = AskInteger(HOST_GET_MAP_POSITION, map);
  if (!halves) return std::nullopt;
  const int low = *halves & 0xFFFF;
  return MapPosition{*halves >> 16, low == 0xFFFF ? -1 : low};
}

std::optional<VariableId> Host::ReadHostVerticalScaleInput(const std::string& map) {
  return AskInteger(HOST_GET_V_INPUT, map);
}

std::optional<VariableId> Host::ReadHostHorizontalScaleInput(const std::string& map) {
  return AskInteger(HOST_GET_H_INPUT, map);
}

bool Host::WriteHostVerticalScaleInput(const std::string& map, VariableId input) {
  return Tell(HOST_SET_V_INPUT, map, HostBlock::Integer(input));
}

bool Host::WriteHostHorizontalScaleInput(const std::string& map, VariableId input) {
  return Tell(HOST_SET_H_INPUT, map, HostBlock::Integer(input));
}

void Host::WriteHostScaleInputs(const std::string& map, const ScaleInputs& inputs) {
  // Taken before the first write: the host can come back in under a refusal's message and change what
  // `inputs` refers to.
  const VariableId horizontal = inputs.horizontal.id();
  WriteHostVerticalScaleInput(map, inputs.vertical.id());
  WriteHostHorizontalScaleInput(map, horizontal);
}

bool Host::ReadHostAlternateScaleFlag(const std::string& map) {
  return AskInteger(HOST_GET_ALT_FLAG, map).value_or(0) != 0;
}

std::optional<VariableId> Host::ReadHostAlternateVerticalScaleInput(const std::string& map) {
  return AskInteger(HOST_GET_ALT_V_INPUT, map);
}

std::optional<VariableId> Host::ReadHostAlternateHorizontalScaleInput(const std::string& map) {
  return AskInteger(HOST_GET_ALT_H_INPUT, map);
}

std::optional<int> Host::ReadHostMapRebuild(const std::string& map) {
  return AskInteger(HOST_GET_MAP_REBUILD, map);
}

std::optional<int> Host::ReadHostAxisValue(const std::string& input) {
  return AskInteger(HOST_GET_AXIS_VALUE, input);
}

std::optional<int> Host::ApplyHostMapInputs(const std::string& map, VariableId vertical,
                                            VariableId horizontal) {
  // The host expects the 64-bit sum (horizontal << 32) + vertical: a negative vertical identifier borrows
  // from the high half.
  const std::uint64_t sum =
      (static_cast<std::uint64_t>(horizontal) << 32) + static_cast<std::uint64_t>(vertical);
  const Reply reply = Call(
      HOST_APPLY_MAP_INPUTS, map,
      HostBlock::Integers(std::array{static_cast<std::int32_t>(sum), static_cast<std::int32_t>(sum >> 32)}));
  if (reply.code == HOST_OK) return reply.block.AsInteger().value_or(0);
  ShowHostError(reply.code);
  return std::nullopt;
}

// --- Transfers

bool Host::RequestTransfer(const std::string& name, TransferMode mode, Refusals refusals) {
  const auto request = [&] { return Tell(HOST_TRANSFER, name, HostBlock::Integer(mode), refusals); };
  return mode == kTransmit ? Transmit(name, request) : request();
}

// Counted before it is asked for: the host may answer it from inside the request.
bool Host::Transmit(const std::string& name, const std::function<bool()>& request) {
  ++unanswered_[name];
  ++transmitting_;
  const bool accepted = request();
  --transmitting_;
  if (!accepted && --unanswered_[name] <= 0) unanswered_.erase(name);
  return accepted;
}

std::optional<int> Host::ReadHostAcquisitionStateA(const std::string& name) {
  return AskInteger(HOST_GET_ACQ_STATE_A, name);
}

std::optional<int> Host::ReadHostAcquisitionStateB(const std::string& name) {
  return AskInteger(HOST_GET_ACQ_STATE_B, name);
}

std::optional<int> Host::ReadHostTransmissionErrorCode(const std::string& name) {
  return AskInteger(HOST_GET_ERROR_CODE, name);
}

std::optional<Text> Host::ReadHostTransmissionErrorText(const std::string& name) {
  return AskText(HOST_GET_ERROR_TEXT, name);
}

// --- Releases owed to the engine

namespace {

Names VariablesOf(const EngineRelease& release) {
  Names variables;
  for (const EngineValue& each : release) variables.push_back(each.variable);
  return variables;
}

}  // namespace

bool Host::SendRelease(const EngineRelease& release) {
  const unsigned owingsBefore = owings_;
  const bool sent = PassRelease(release, false);
  if (sent) ForgetOwings(release, owingsBefore);
  return sent;
}

// Each value written, then on a machine each transmitted, in that order, until the host refuses one; the
// refusal is shown unless `quietly`.
bool Host::PassRelease(const EngineRelease& release, bool quietly) {
  const auto passes = [&](HostService service, const std::string& name, int value) {
    return Tell(service, name, HostBlock::Integer(value), quietly ? Refusals::Silent : Refusals::Shown);
  };
  const auto written = [&](const EngineValue& each) {
    const auto write = [&] { return passes(HOST_WRITE_VALUE, each.variable, each.value); };
    return quietly ? echoesDue_[each.variable].Expect(write) : write();
  };
  const auto transmitted = [&](const EngineValue& each) {
    return Transmit(each.variable, [&] { return passes(HOST_TRANSFER, each.variable, kTransmit); });
  };
  return std::ranges::all_of(release, written) && (!IsLive() || std::ranges::all_of(release, transmitted));
}

void Host::OweRelease(const EngineRelease& release) {
  WithdrawRelease(release);
  owed_.push_back({release, ++owings_});
}

void Host::AwaitRelease(const EngineRelease& release, unsigned mark) {
  StopAwaiting(release);
  if (!IsLive()) return;
  const auto failedSince = [&](const EngineValue& each) { return FailedSince(each.variable, mark); };
  if (std::ranges::any_of(release, failedSince)) return OweRelease(release);
  AwaitedRelease awaited{release, {}, unloading_};
  for (const EngineValue& each : release) {
    const auto due = unanswered_.find(each.variable);
    if (due != unanswered_.end()) awaited.answersDue[each.variable] = due->second;
  }
  if (!awaited.answersDue.empty()) awaited_.push_back(std::move(awaited));
}

void Host::WithdrawRelease(const EngineRelease& release) {
  ForgetOwings(release, owings_);
  StopAwaiting(release);
}

void Host::StopAwaiting(const EngineRelease& release) {
  std::erase_if(awaited_, [&](const AwaitedRelease& awaited) { return awaited.release == release; });
}

bool Host::OwesRelease(const EngineRelease& release) const {
  return std::ranges::any_of(owed_, [&](const OwedRelease& owed) { return owed.release == release; });
}

// Those owed up to `lastOwing`; any that came in since stays owed.
void Host::ForgetOwings(const EngineRelease& release, unsigned lastOwing) {
  std::erase_if(owed_,
                [&](const OwedRelease& owed) { return owed.release == release && owed.owing <= lastOwing; });
}

// A release that is sent again lets the host back in, and it must not start another from inside.
void Host::SendOwedReleases() {
  if (owed_.empty() || sendingOwed_) return;
  const Underway sending(sendingOwed_);
  std::optional<bool> step;  // The link state is read once, when a release may go.
  for (const OwedRelease& owed : std::vector(owed_)) {
    if (IsAnswering(VariablesOf(owed.release))) continue;
    if (!step) step = IsResendStep({});
    if (!*step) return;
    const unsigned owingsBefore = owings_;
    const unsigned mark = AnswerMark();
    if (OwesRelease(owed.release) && PassRelease(owed.release, true)) {
      // Unless a write from inside forced the engine again.
      const bool forcedMeanwhile = !OwesRelease(owed.release);
      ForgetOwings(owed.release, owingsBefore);
      if (!forcedMeanwhile) AwaitRelease(owed.release, mark);
    }
  }
}

Host::ExportCall::ExportCall(Host* host, const std::string* answered, const std::string* text)
    : host_(host), answers_(host && (answered || (text && host->TakeEcho(*text)))) {
  if (!host_) return;
  outer_ = std::exchange(host_->call_, ++host_->calls_);
  if (answers_) host_->answering_.push_back(answered ? *answered : *text);
}

Host::ExportCall::~ExportCall() {
  if (!host_) return;
  if (answers_) host_->answering_.pop_back();
  for (auto& [what, calls] : host_->resentIn_) calls.erase(host_->call_);
  host_->call_ = outer_;
}

// The shell of a FEM or an ERR of the variable is not its echo.
bool Host::TakeEcho(const std::string& text) {
  const auto due = echoesDue_.find(text);
  if (due == echoesDue_.end() || IsAnswering({text})) return false;
  const bool echo = due->second.Swallow();
  if (due->second.IsEmpty()) echoesDue_.erase(due);
  return echo;
}

bool Host::TakeResendTurn(const std::string& what) {
  return call_ == 0 || resentIn_[what].insert(call_).second;
}

bool Host::IsResendStep(const Names& variables) {
  return transmitting_ == 0 && !IsAnswering(variables) && !ProcessEnds() && !MachineSaysDisconnected();
}

bool Host::IsAnswering(const Names& variables) const {
  return std::ranges::any_of(variables, [&](const std::string& variable) {
    return std::ranges::find(answering_, variable) != answering_.end();
  });
}

// A link state that cannot be read does not hold a release back: sending one harms nothing.
bool Host::MachineSaysDisconnected() {
  if (!IsLive()) return false;
  const std::optional<int> state = Call(HOST_GET_LINK_STATE, {}).block.AsInteger();
  return state == kNotConnected;
}

bool Host::FailedSince(const std::string& name, unsigned mark) const {
  const auto failure = lastFailure_.find(name);
  return failure != lastFailure_.end() && failure->second > mark;
}

void Host::HearTransmitted(const std::string& name) { HearAnswer(name, false); }

void Host::HearTransmissionFailed(const std::string& name) { HearAnswer(name, true); }

// A failure may be that of an earlier transmission of the variable, one that forced the engine: the release
// is sent again all the same, which cannot harm an engine that nothing forces any more.
void Host::HearAnswer(const std::string& name, bool failed) {
  ++answers_;
  if (failed) lastFailure_[name] = answers_;
  if (const auto due = unanswered_.find(name); due != unanswered_.end() && --due->second <= 0)
    unanswered_.erase(due);
  if (const auto command = commands_.find(name); command != commands_.end()) {
    CommandRecord& record = command->second;
    if (failed) {
      record.failedSince = true;
      // Also after a FEM that seemed to confirm the stop: it may have been an earlier word's.
      if (record.lastStops) record.fires = true;
    } else if (record.lastStops && !record.failedSince) {
      record.fires = false;
    }
  }
  std::vector<EngineRelease> failures;
  for (AwaitedRelease& awaited : awaited_) {
    const auto due = awaited.answersDue.find(name);
    if (due == awaited.answersDue.end()) continue;
    if (failed) {
      failures.push_back(awaited.release);
    } else if (--due->second <= 0) {
      awaited.answersDue.erase(due);
    }
  }
  std::erase_if(awaited_, [](const AwaitedRelease& awaited) { return awaited.answersDue.empty(); });
  for (const EngineRelease& release : failures) OweRelease(release);
}

void Host::SendReleasesBeforeUnloading() {
  for (const AwaitedRelease& awaited : std::vector(awaited_)) {
    if (!awaited.sentWhileUnloading) OweRelease(awaited.release);
  }
  SendOwedReleases();
}

// --- Commands followed by their words

// Recorded before it is asked for, as a transmission is counted: the host may answer it from inside. A
// refused word never went, and leaves the record as it was, but for the ERR that came meanwhile.
bool Host::SendCommandWord(const std::string& name, bool fires, Refusals refusals) {
  if (!IsLive()) return RequestTransfer(name, kTransmit, refusals);
  CommandRecord& record = commands_[name];
  const CommandRecord before = record;
  const unsigned mark = AnswerMark();
  record = {.fires = record.fires || fires, .lastStops = !fires, .failedSince = false};
  if (RequestTransfer(name, kTransmit, refusals)) return true;
  record = before;
  record.failedSince = before.failedSince || FailedSince(name, mark);
  return false;
}

bool Host::CommandFires(const std::string& name) const {
  const auto command = commands_.find(name);
  return command != commands_.end() && command->second.fires;
}

bool Host::IsStopAwaited(const std::string& name) const {
  const auto command = commands_.find(name);
  if (command == commands_.end()) return false;
  const CommandRecord& record = command->second;
  return record.fires && record.lastStops && !record.failedSince;
}

Names Host::FiringCommands() const {
  Names firing;
  for (const auto& [name, record] : commands_) {
    if (record.fires) firing.push_back(name);
  }
  return firing;
}

}  // namespace orv
