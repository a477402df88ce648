#pragma once

#include <deque>
#include <functional>
#include <map>

#include "ecu/EcuMap.h"
#include "simulator/Payload.h"

namespace orv::sim {

// A variable, table or map, with all that the host knows of it.
struct Variable {
  // Changes one word of a table.
  void SetWord(std::size_t word, Word contents);

  std::string name;
  VariableId id = kNoVariable;
  std::string caption{};
  Payload value = 0;
  int kind = kSingleValueKind;
  int elementSize = 2;  // In bytes, of a table: 2 for words, 4 for 32-bit integers.
  AttributeClass status = AttributeClass::Usable;
  std::uint32_t classes = 0;
  bool listable = false;
  bool usable = true;
  bool changed = true;
  int min = 0;
  int max = 0xFFFF;
  std::function<std::string(int value)> format{};  // Decimal without one.
  Names headings{"Heading", "Titre"};
  Names comments{"Comment", "Commentaire"};
  int acquisitionA = 0;
  int acquisitionB = 0;
  int stateWord = 0;
  int errorCode = 0;
  std::string errorText = "No answer from the machine";

  // Of a map.
  int position = -1;
  VariableId verticalInput = kNoVariable;
  VariableId horizontalInput = kNoVariable;
  bool hasAlternateInputs = false;
  VariableId alternateVerticalInput = kNoVariable;
  VariableId alternateHorizontalInput = kNoVariable;
  int rebuild = 0;
  int axisValue = 0;

  // Nothing until a plug-in has said.
  std::optional<bool> active{};
  std::optional<bool> errorMark{};
};

// One machine or document as the host holds it. It answers the host's services and keeps a log of them.
class SimulatedEcu {
 public:
  explicit SimulatedEcu(unsigned slot) : slot_(slot) {}
  SimulatedEcu(const SimulatedEcu&) = delete;
  SimulatedEcu& operator=(const SimulatedEcu&) = delete;

  unsigned slot() const { return slot_; }

  // --- Describing the machine. Adding a name again gives the same variable its new description.
  Variable& Add(const std::string& variable, const std::string& caption, Payload value = 0);
  Variable& AddListed(const std::string& variable, const std::string& caption, std::uint32_t classes);
  Variable& AddTable(const std::string& table, const std::string& caption, const EcuTable& words);
  Variable& AddMap(const std::string& map, const std::string& caption, const EcuMap& contents);
  Variable& AddMap(const std::string& map, const std::string& caption);  // Three lines of four columns.
  Variable& AddDescriptor(const std::string& descriptor, std::vector<int> body);  // Adds the size.
  void Remove(const std::string& variable);

  Variable* Find(const std::string& variable);
  Variable& operator[](const std::string& variable);  // Throws for an unknown name.
  VariableId Id(const std::string& variable) { return (*this)[variable].id; }
  Word Low(const std::string& variable) { return IdPair::Of(Id(variable)).low; }
  Word High(const std::string& variable) { return IdPair::Of(Id(variable)).high; }
  Names AllNames() const;

  std::string name = "Bench engine";
  int level = 4;
  int rights = 5;  // 0 to 5 are full rights.
  bool connected = true;
  int timeMs = 0;
  int actionRight = 1;
  std::map<std::string, int> userValues;
  std::map<std::string, std::string> actionObjects;  // By tag.
  // The items that the host offers, and how a plug-in last switched each.
  std::map<std::string, std::optional<bool>> functions;
  std::map<std::string, std::optional<bool>> pages;
  std::map<std::string, std::map<VariableId, int>> displays;

  // --- Misbehaving. An empty `about` stands for every name; the latest override that answers wins.
  using Override = std::function<std::optional<Response>(const Request&)>;
  void On(HostService service, const std::string& about, Override answer);
  void Refuse(HostService service, const std::string& about = {}, int code = HOST_ERR_DATA);
  void Behave() { overrides_.clear(); }

  Response Serve(const Request& request);

  // --- What the plug-ins did, since the last Forget().
  const std::vector<Request>& log() const { return log_; }  // Refused requests too.
  std::vector<Payload> Requests(HostService service, const std::string& about) const;
  Names NamesAsked(HostService service) const;
  // The requests for the services that `steps` labels, about the names in `about`, in order: each as its
  // label, a space and the name, such as "probe KNK_SENSOR_0".
  Names Steps(const std::map<HostService, std::string>& steps, const Names& about) const;
  std::vector<Payload> Written(const std::string& variable) const;      // Successfully.
  std::vector<Payload> Transmitted(const std::string& variable) const;  // The value at each transmission.
  Names Ended() const { return NamesAsked(HOST_END_ACTION); }
  void Forget();

  // What the machine itself holds of a variable: the value at its last transmission, if there was one. It
  // outlives Forget().
  const Payload* Sent(const std::string& variable) const;

 private:
  struct Rule {
    HostService service;
    std::string about;
    Override answer;
  };

  std::optional<Response> ServeMachine(const Request& request);
  std::optional<Response> ServeItem(const Request& request);
  Response ServeVariable(const Request& request, Variable& variable);

  unsigned slot_;
  std::deque<Variable> variables_;  // In the order of their identifiers; a removed one has no name.
  std::map<std::string, Variable*> byName_;
  std::vector<Rule> overrides_;
  std::vector<Request> log_;
  std::map<std::string, std::vector<Payload>> written_;
  std::map<std::string, std::vector<Payload>> transmitted_;
  std::map<std::string, Payload> sent_;
};

}  // namespace orv::sim
