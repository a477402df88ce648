#include "simulator/SimulatedEcu.h"

#include <algorithm>
#include <stdexcept>

namespace orv::sim {
namespace {

// Both halves matter, so that a plug-in that loses one is found out.
constexpr VariableId kFirstId = 0x20101;
constexpr int kTableKind = 1;

std::string Formatted(const Variable& variable, int value) {
  return variable.format ? variable.format(value) : std::to_string(value);
}

template <class Field, class Value>
Response Store(Field& field, Value value) {
  field = value;
  return {};
}

Response Switch(std::map<std::string, std::optional<bool>>& items, const Request& request) {
  const auto item = items.find(request.name);
  return item == items.end() ? Refusal(HOST_ERR_TARGET) : Store(item->second, request.data.integer() != 0);
}

template <class Value>
Response LookUp(const std::map<std::string, Value>& values, const std::string& key) {
  const auto found = values.find(key);
  return found == values.end() ? Refusal(HOST_ERR_TARGET) : Response{found->second};
}

std::vector<Payload> HistoryOf(const std::map<std::string, std::vector<Payload>>& history,
                               const std::string& variable) {
  const auto found = history.find(variable);
  return found == history.end() ? std::vector<Payload>{} : found->second;
}

}  // namespace

void Variable::SetWord(std::size_t word, Word contents) {
  EcuTable table = value.words();
  table.at(word) = contents;
  value = table;
}

Variable& SimulatedEcu::Add(const std::string& variable, const std::string& caption, Payload value) {
  Variable*& entry = byName_[variable];
  if (!entry) entry = &variables_.emplace_back(variable, kFirstId + static_cast<int>(variables_.size()));
  entry->caption = caption;
  entry->value = std::move(value);
  return *entry;
}

Variable& SimulatedEcu::AddListed(const std::string& variable, const std::string& caption,
                                  std::uint32_t classes) {
  Variable& added = Add(variable, caption);
  added.listable = true;
  added.classes = classes;
  return added;
}

Variable& SimulatedEcu::AddTable(const std::string& table, const std::string& caption,
                                 const EcuTable& words) {
  Variable& added = Add(table, caption, words);
  added.kind = kTableKind;
  return added;
}

Variable& SimulatedEcu::AddMap(const std::string& map, const std::string& caption, const EcuMap& contents) {
  Variable& added = Add(map, caption, contents.ToTable());
  added.kind = kMapKind;
  return added;
}

Variable& SimulatedEcu::AddMap(const std::string& map, const std::string& caption) {
  return AddMap(map, caption,
                {.vertical = {0, 500, 1000},
                 .horizontal = {1000, 3000, 5000, 7000},
                 .cells = std::vector<Word>(12, 100)});
}

Variable& SimulatedEcu::AddDescriptor(const std::string& descriptor, std::vector<int> body) {
  body.insert(body.begin(), static_cast<int>((body.size() + 1) * sizeof(int)));
  Variable& added = Add(descriptor, descriptor, Payload::Integers(body));
  added.kind = kTableKind;
  added.elementSize = sizeof(int);
  return added;
}

void SimulatedEcu::Remove(const std::string& variable) {
  Variable& removed = (*this)[variable];
  byName_.erase(variable);
  removed.name.clear();
}

Variable* SimulatedEcu::Find(const std::string& variable) {
  const auto found = byName_.find(variable);
  return found == byName_.end() ? nullptr : found->second;
}

Variable& SimulatedEcu::operator[](const std::string& variable) {
  Variable* found = Find(variable);
  if (!found) throw std::out_of_range("the simulated machine has no " + variable);
  return *found;
}

Names SimulatedEcu::AllNames() const {
  Names names;
  for (const Variable& variable : variables_) {
    if (!variable.name.empty()) names.push_back(variable.name);
  }
  return names;
}

void SimulatedEcu::On(HostService service, const std::string& about, Override answer) {
  overrides_.push_back({service, about, std::move(answer)});
}

void SimulatedEcu::Refuse(HostService service, const std::string& about, int code) {
  On(service, about, [code](const Request&) { return Refusal(code); });
}

Response SimulatedEcu::Serve(const Request& request) {
  log_.push_back(request);
  // By index and on a copy: an override may call the plug-in, or add another.
  for (std::size_t i = overrides_.size(); i-- > 0 && i < overrides_.size();) {
    const Rule& rule = overrides_[i];
    if (rule.service != request.service || !(rule.about.empty() || rule.about == request.name)) continue;
    if (const auto response = Override(rule.answer)(request)) return *response;
  }
  if (const auto response = ServeMachine(request)) return *response;
  if (const auto response = ServeItem(request)) return *response;
  Variable* variable = Find(request.name);
  return variable ? ServeVariable(request, *variable) : Refusal(HOST_ERR_TARGET);
}

std::optional<Response> SimulatedEcu::ServeMachine(const Request& request) {
  switch (request.service) {
    case HOST_GET_SLOT_LEVEL: return Response{level};
    case HOST_GET_RIGHTS: return Response{rights};
    case HOST_GET_LINK_STATE: return Response{connected && slot_ >= kFirstLiveSlot ? 1 : kNotConnected};
    case HOST_GET_MACHINE_NAME: return Response{name};
    case HOST_GET_TIME_MS: return Response{timeMs};
    case HOST_GET_TEXT_LANG: return Response{0};
    case HOST_LIST_TEXT_LANGS: return Response{Payload::Integers({0x0409, 0x040C})};
    case HOST_LIST_VARIABLES: return Response{Payload::TextList(AllNames())};
    case HOST_GET_USER_VALUE: return LookUp(userValues, request.name);
    case HOST_GET_ACTION_RIGHT: return Response{actionRight};
    case HOST_GET_ACTION_OBJECT: return LookUp(actionObjects, request.name);
    case HOST_MARK_UNUSABLE:
    case HOST_END_ACTION: return Response{};
    case HOST_GET_VAR_NAME: {
      const std::size_t index = static_cast<unsigned>(request.data.integer()) - unsigned{kFirstId};
      const bool known = index < variables_.size() && !variables_[index].name.empty();
      return known ? Response{variables_[index].name} : Refusal(HOST_ERR_TARGET);
    }
    default: return std::nullopt;
  }
}

std::optional<Response> SimulatedEcu::ServeItem(const Request& request) {
  switch (request.service) {
    case HOST_QUERY_FUNCTION: return Response{functions.contains(request.name)};
    case HOST_QUERY_PAGE: return Response{pages.contains(request.name)};
    case HOST_QUERY_DISPLAY: return Response{displays.contains(request.name)};
    case HOST_ENABLE_FUNCTION: return Switch(functions, request);
    case HOST_ENABLE_PAGE: return Switch(pages, request);
    default: break;
  }
  const auto display = displays.find(request.name);
  if (display == displays.end()) return std::nullopt;
  auto& links = display->second;
  switch (request.service) {
    case HOST_GET_DISPLAY_LINK: return Response{links.contains(request.data.integer()) ? 0 : -1};
    case HOST_LINK_DISPLAY: return Store(links[request.data.integer()], request.data.integers().at(1));
    case HOST_UNLINK_DISPLAY: links.erase(request.data.integer()); return Response{};
    default: return std::nullopt;
  }
}

Response SimulatedEcu::ServeVariable(const Request& request, Variable& variable) {
  const int argument = request.data.integer();
  switch (request.service) {
    case HOST_GET_VAR_ID: return {variable.id};
    case HOST_GET_VAR_KIND: return {variable.kind};
    case HOST_GET_VAR_STATUS: return {static_cast<int>(variable.status)};
    case HOST_GET_VAR_CLASS: return {static_cast<int>(variable.classes)};
    case HOST_GET_VAR_RANGE: return {Payload::Integers({variable.min, variable.max})};
    case HOST_IS_LISTABLE: return {variable.listable};
    case HOST_IS_USABLE: return {variable.usable};
    case HOST_GET_CHANGED: return {variable.changed};
    case HOST_GET_ACTIVE: return {variable.active.value_or(true)};
    case HOST_SET_ACTIVE: return Store(variable.active, argument != 0);
    case HOST_SET_ERROR_MARK: return Store(variable.errorMark, argument != 0);
    case HOST_GET_STATE_WORD: return {variable.stateWord};
    case HOST_SET_STATE_WORD: return Store(variable.stateWord, argument);
    case HOST_REFRESH_OBJECT:
    case HOST_UPDATE_OBJECT: return {};

    case HOST_READ_VALUE:
    case HOST_READ_MAP_TABLE: return {variable.value};
    case HOST_WRITE_VALUE:
      written_[variable.name].push_back(request.data);
      return Store(variable.value, request.data);
    case HOST_TRANSFER:
      if (argument == kTransmit) {
        transmitted_[variable.name].push_back(variable.value);
        sent_[variable.name] = variable.value;
      }
      return {};
    case HOST_GET_ACQ_STATE_A: return {variable.acquisitionA};
    case HOST_GET_ACQ_STATE_B: return {variable.acquisitionB};
    case HOST_GET_ERROR_CODE: return {variable.errorCode};
    case HOST_GET_ERROR_TEXT: return {variable.errorText};

    case HOST_GET_CAPTION:
    case HOST_GET_ACTION_TITLE: return {variable.caption};
    case HOST_FORMAT_VALUE: return {Formatted(variable, request.data.integers().at(1))};
    case HOST_GET_VALUE_TEXT: return {Formatted(variable, variable.value.integer())};
    case HOST_GET_HEADINGS: return {Payload::TextList(variable.headings)};
    case HOST_GET_COMMENTS: return {Payload::TextList(variable.comments)};
    case HOST_SET_HEADINGS:
    case HOST_RETAG_HEADINGS: return Store(variable.headings, request.data.texts());
    case HOST_SET_COMMENTS: return Store(variable.comments, request.data.texts());

    case HOST_GET_MAP_POSITION: return {variable.position};
    case HOST_GET_V_INPUT: return {variable.verticalInput};
    case HOST_SET_V_INPUT: return Store(variable.verticalInput, argument);
    case HOST_GET_H_INPUT: return {variable.horizontalInput};
    case HOST_SET_H_INPUT: return Store(variable.horizontalInput, argument);
    case HOST_GET_ALT_FLAG: return {variable.hasAlternateInputs};
    case HOST_GET_ALT_V_INPUT: return {variable.alternateVerticalInput};
    case HOST_GET_ALT_H_INPUT: return {variable.alternateHorizontalInput};
    case HOST_GET_MAP_REBUILD: return {variable.rebuild};
    case HOST_GET_AXIS_VALUE: return {variable.axisValue};
    case HOST_APPLY_MAP_INPUTS:  // As if the user had confirmed the map editor at once.
      variable.verticalInput = argument;
      variable.horizontalInput = request.data.integers().at(1) + (argument < 0 ? 1 : 0);
      return {1};
    default: return Refusal(HOST_ERR_ACTION);
  }
}

std::vector<Payload> SimulatedEcu::Requests(HostService service, const std::string& about) const {
  std::vector<Payload> sent;
  for (const Request& request : log_) {
    if (request.service == service && request.name == about) sent.push_back(request.data);
  }
  return sent;
}

Names SimulatedEcu::NamesAsked(HostService service) const {
  Names names;
  for (const Request& request : log_) {
    if (request.service == service) names.push_back(request.name);
  }
  return names;
}

Names SimulatedEcu::Steps(const std::map<HostService, std::string>& steps, const Names& about) const {
  Names taken;
  for (const Request& request : log_) {
    const auto step = steps.find(request.service);
    if (step != steps.end() && std::ranges::count(about, request.name) > 0)
      taken.push_back(step->second + " " + request.name);
  }
  return taken;
}

std::vector<Payload> SimulatedEcu::Written(const std::string& variable) const {
  return HistoryOf(written_, variable);
}

std::vector<Payload> SimulatedEcu::Transmitted(const std::string& variable) const {
  return HistoryOf(transmitted_, variable);
}

const Payload* SimulatedEcu::Sent(const std::string& variable) const {
  const auto found = sent_.find(variable);
  return found == sent_.end() ? nullptr : &found->second;
}

void SimulatedEcu::Forget() {
  log_.clear();
  written_.clear();
  transmitted_.clear();
}

}  // namespace orv::sim
