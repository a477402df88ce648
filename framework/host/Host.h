#pragma once

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ecu/EcuTable.h"
#include "host/EchoCount.h"
#include "host/Encoding.h"
#include "host/HostBlock.h"

namespace orv {

using Names = std::vector<std::string>;

enum class Availability { InError = -1, NotReceived = 0, Usable = 1 };
// Whether a variable that is usable but carries errors counts as in error.
enum class Strictness { Lenient, Strict };
// Whether a service that fails shows the host's error. A retry that the user did not ask for is silent.
enum class Refusals { Shown, Silent };

// Some modules ask for a caption with the integer 0, others with no request at all.
enum class CaptionRequest { Zero, Nothing };

struct ValueRange {
  int min = 0;
  int max = 0;
};

// A display link that the host answered in another shape than one integer: neither linked nor unlinked.
constexpr int kUnreadableDisplayLink = std::numeric_limits<int>::min();

// Where the host's cursor is in a map; -1 for "on no line" and "in no column".
struct MapPosition {
  int first = -1;
  int second = -1;
};

// A value that gives the engine back to itself: an actuator's command released, an advance freed.
struct EngineValue {
  bool operator==(const EngineValue&) const = default;

  std::string variable;
  int value = 0;
};
// Written in this order, then, on a machine, transmitted in the same order.
using EngineRelease = std::vector<EngineValue>;

// The host's services for one machine slot.
//
// A service that fails gives nothing, or false, after showing the host's error to the user; those marked
// silent show nothing. Any of them can let the host back into the plug-in before it returns.
class Host {
 public:
  using ErrorDisplay = std::function<void(Host&, int code)>;

  Host(PFN_ACTIONDLL entry, unsigned slot, ErrorDisplay showError = {},
       CaptionRequest captionRequest = CaptionRequest::Zero);

  unsigned slot() const { return slot_; }
  bool IsLive() const { return slot_ >= kFirstLiveSlot; }

  // --- Handshake, all silent.
  std::optional<int> ReadHostVersion();
  std::optional<int> ReadHostLanguage();
  void RegisterModule(const std::string& module);

  // --- The machine and its user.
  bool ReadHostLevel();
  int level() const { return level_; }
  bool RefreshMachineName();
  Text GetMachineName();  // Silent: asks anew, and falls back on the last name known.
  std::optional<int> ReadHostRightsLevel();
  bool HasFullRights();
  std::optional<int> ReadMachineLinkState();
  bool IsConnected();                 // False too when the link state cannot be read.
  std::optional<int> ReadHostTime();  // Milliseconds.
  std::optional<int> ReadHostUserValue(const std::string& name);  // Silent.
  bool DeclareDocumentUnusable();

  // --- Actions.
  void EndHostAction(const std::string& tag);  // Silent.
  std::optional<std::string> ReadActionObjectName(const std::string& tag);
  std::optional<std::string> ReadHostActionTitle(const std::string& name);
  std::optional<int> ReadHostActionRight(const std::string& tag);

  // --- The host's functions, pages and displays. The three queries are silent.
  bool QueryHostFunction(const std::string& item);
  bool QueryHostPage(const std::string& item);
  bool QueryHostDisplay(const std::string& item);
  bool EnableHostFunction(const std::string& item, bool enabled);
  bool EnableHostPage(const std::string& item, bool enabled);
  // Nothing after a refusal, which is shown; kUnreadableDisplayLink, silently, for another shape of answer.
  std::optional<int> ReadHostDisplayLink(const std::string& item, VariableId variable);
  bool LinkHostDisplay(const std::string& item, VariableId variable, int value);
  bool UnlinkHostDisplay(const std::string& item, VariableId variable);

  // --- Names and identifiers.
  Names ReadAllVariableNames();                               // Silent.
  bool HostVariableExists(const std::string& name);           // Silent.
  std::optional<std::string> GetVariableName(VariableId id);  // Silent.
  std::optional<VariableId> ReadHostVariableId(const std::string& name);
  // kNoVariable, without a message, for a name that the host does not know.
  std::optional<VariableId> LookUpVariableId(const std::string& name);

  // --- What the host knows of a variable.
  Availability ClassifyHostVariable(const std::string& name, Strictness strictness);
  bool IsReceived(const std::string& name);              // With or without errors.
  bool IsPresent(const std::string& name);               // Usable for a lenient caller.
  bool IsSound(const std::string& name);                 // Usable for a strict caller.
  bool ReadHostTableValidity(const std::string& name);   // True when the host holds a new value.
  bool ReadHostVariableFlag10(const std::string& name);  // True when it may be listed.
  bool ReadHostVariableFlag12(const std::string& name);  // True when it may be used.
  std::optional<int> ReadHostVariableKind(const std::string& name);
  std::optional<std::uint32_t> ReadHostVariableClass(const std::string& name);
  std::optional<ValueRange> ReadHostVariableRange(const std::string& name);
  std::optional<bool> ReadHostActiveState(const std::string& name);
  bool WriteHostActiveState(const std::string& name, bool active);
  std::optional<int> ReadHostStateWord(const std::string& name);
  bool WriteHostStateWord(const std::string& name, int word);
  bool SetHostErrorMark(const std::string& name, bool errors);
  bool RefreshHostObject(const std::string& name);
  bool UpdateHostObject(const std::string& name);

  // --- Values.
  std::optional<int> ReadHostInt(const std::string& name);
  std::optional<EcuTable> ReadHostShortTable(const std::string& name);
  std::optional<DescriptorTable> ReadHostIntTable(const std::string& name);
  std::optional<std::string> ReadHostBuffer(const std::string& name);  // Every byte, unchecked.
  bool WriteHostInt(const std::string& name, int value);
  bool WriteHostShortTable(const std::string& name, const EcuTable& table,
                           Refusals refusals = Refusals::Shown);
  bool WriteHostText(const std::string& name, const std::string& text);

  // --- Texts.
  std::optional<Text> ReadHostCaption(const std::string& name);
  std::optional<Text> ReadHostCaption(const std::string& name, CaptionRequest request);
  // `value` in the variable's display format, to which `first` and `second` are parameters.
  std::optional<std::string> ReadHostValueTextA(const std::string& name, int value, bool difference = false,
                                                unsigned first = 0, unsigned second = 0);
  std::optional<Text> ReadHostValueTextW(const std::string& name, int value, bool difference = false,
                                         unsigned first = 0, unsigned second = 0);
  // The same, silent: for the text of a control that may ask it again and again, and shows a refusal once.
  std::optional<Text> ReadHostValueTextQuietly(const std::string& name, int value);
  std::optional<Text> ReadHostCurrentValueText(const std::string& name, unsigned first, unsigned second);
  std::optional<int> ReadHostCurrentTextLanguage();
  std::optional<std::vector<int>> ReadHostTextLanguages();
  // Headings and comments: one text for each of the host's text languages.
  std::optional<Names> ReadHostHeadingTexts(const std::string& name, std::optional<int> selector);
  std::optional<Names> ReadHostCommentTexts(const std::string& name, std::optional<int> selector);
  bool WriteHostHeadingTexts(const std::string& name, const Names& texts);
  bool RewriteHostHeadingTexts(const std::string& name, const Names& texts);
  bool WriteHostCommentTexts(const std::string& name, const Names& texts);

  // --- Maps.
  std::optional<EcuTable> ReadHostMapTable(const std::string& map);
  std::optional<MapPosition> ReadHostMapPosition(const std::string& map);
  std::optional<VariableId> ReadHostVerticalScaleInput(const std::string& map);
  std::optional<VariableId> ReadHostHorizontalScaleInput(const std::string& map);
  bool WriteHostVerticalScaleInput(const std::string& map, VariableId input);
  bool WriteHostHorizontalScaleInput(const std::string& map, VariableId input);
  void WriteHostScaleInputs(const std::string& map, const ScaleInputs& inputs);
  bool ReadHostAlternateScaleFlag(const std::string& map);  // True when the alternate inputs apply.
  std::optional<VariableId> ReadHostAlternateVerticalScaleInput(const std::string& map);
  std::optional<VariableId> ReadHostAlternateHorizontalScaleInput(const std::string& map);
  std::optional<int> ReadHostMapRebuild(const std::string& map);
  std::optional<int> ReadHostAxisValue(const std::string& input);
  // Runs the host's map editor on these inputs and gives its answer, 0 when it has none.
  std::optional<int> ApplyHostMapInputs(const std::string& map, VariableId vertical, VariableId horizontal);

  // --- Transfers between the host and the machine.
  bool RequestTransfer(const std::string& name, TransferMode mode, Refusals refusals = Refusals::Shown);
  bool SendHostCommand(const std::string& name) { return RequestTransfer(name, kTransmit); }
  std::optional<int> ReadHostAcquisitionStateA(const std::string& name);
  std::optional<int> ReadHostAcquisitionStateB(const std::string& name);
  std::optional<int> ReadHostTransmissionErrorCode(const std::string& name);
  std::optional<Text> ReadHostTransmissionErrorText(const std::string& name);

  // --- Releases that the slot's engine is owed. A release that did not get through is owed until it does:
  // the export shell sends it again, silently, at each later call for this slot, and at unloading.
  // One that went out is awaited until the host has answered its transmissions: an ERR for any of them,
  // whatever its code and whoever asks, makes it owed, and at unloading one still awaited is sent again.
  bool SendRelease(const EngineRelease& release);  // Now. False after a refusal, which is shown.
  void OweRelease(const EngineRelease& release);
  // Marks the moment before a release is sent: an ERR may come from inside its transmission.
  unsigned AnswerMark() const { return answers_; }
  // The caller's own writes and transmissions of the release, begun at `mark`, got through.
  void AwaitRelease(const EngineRelease& release, unsigned mark);
  // The engine is forced again, or the release got there another way.
  void WithdrawRelease(const EngineRelease& release);
  // Sends the owed releases again, silently, once each, when this is a step for resending (below).
  void SendOwedReleases();
  // The host's answers to a transmission of `name`, FEM and ERR, whichever export they came by.
  void HearTransmitted(const std::string& name);
  void HearTransmissionFailed(const std::string& name);
  // At unloading: the releases still awaited from before it count as owed, and every owed one is sent,
  // silently.
  void SendReleasesBeforeUnloading();
  void BeginUnloading() { unloading_ = true; }
  bool IsUnloading() const { return unloading_; }

  // --- The steps at which what did not reach the engine goes again, a release or a stop. Every export of the
  // slot is one, but none from inside a transmission of the slot, and none for the variables that a FEM or
  // an ERR names while that answer is under way, from inside it too: what failed is never sent again from
  // inside the call that reported it, and a resend's own answer cannot call for the next. Nor, for the same
  // reason, is the notification that the host sends back for a resend's write one for that variable. Nor is
  // it one while the host says that the machine is disconnected (a CON ends that), nor once the process
  // ends. Asking may read the link state, silently. The export shell marks each call with an ExportCall, so
  // that a resend can go at most once in it (TakeResendTurn); outside any, as at unloading, it may always go.
  class ExportCall {
   public:
    // `answered`: the name of the transmission that the export answers, for a FEM or an ERR. `text`: that
    // of any other export, which may be the notification of a variable. Nothing is marked for a slot that
    // has no host yet.
    ExportCall(Host* host, const std::string* answered, const std::string* text = nullptr);
    ExportCall(const ExportCall&) = delete;
    ExportCall& operator=(const ExportCall&) = delete;
    ~ExportCall();

   private:
    Host* host_;
    bool answers_;
    unsigned outer_ = 0;  // The call that this one interrupts.
  };
  bool IsResendStep(const Names& variables);
  // True once for `what` in the current export call.
  bool TakeResendTurn(const std::string& what);

  // --- A command that the plug-in stops by words of its own, chosen from what the host holds: what the
  // machine was last sent of `name`. A word that fires counts from the moment it is asked for; only a FEM
  // that comes while a stop is the last word sent, with no ERR since it went, makes the command count as
  // stopped. An ERR never does: it may belong to any earlier word, and one of code 0 says the word got
  // there. An ERR while a stop is the last word sent makes that stop owed, whichever word it belongs to. The
  // host need not answer every transmission, nor in order: a stop too many harms nothing, a command left
  // firing does. The record is the slot's, and outlives its machines.
  //
  // Transmits the word that the host holds for `name`, which fires the command or not. False after a
  // refusal, which is shown unless `refusals` is Refusals::Silent.
  bool SendCommandWord(const std::string& name, bool fires, Refusals refusals = Refusals::Shown);
  // True from a word that fires until a stop is confirmed, and again at an ERR while a stop is the last
  // word sent: that stop is owed, whether anything fired or not.
  bool CommandFires(const std::string& name) const;
  // The last word sent stops the command, and no ERR has come since it went.
  bool IsStopAwaited(const std::string& name) const;
  // The commands that still fire, whichever machine of the slot sent them.
  Names FiringCommands() const;

 private:
  struct Reply {
    int code;
    HostBlock block;
  };
  template <class Value>
  using Shape = std::optional<Value> (HostBlock::*)() const;

  void ShowHostError(int code);
  std::optional<int> ReadHostVariableAttributes(const std::string& name);

  Reply Call(HostService service, const std::string& name, HostBlock request = {});
  bool Tell(HostService service, const std::string& name, HostBlock request = {},
            Refusals refusals = Refusals::Shown);
  template <class Value>
  std::optional<Value> Ask(Shape<Value> shape, HostService service, const std::string& name,
                           HostBlock request = {});
  std::optional<int> AskInteger(HostService service, const std::string& name, HostBlock request = {});
  std::optional<Text> AskText(HostService service, const std::string& name, HostBlock request = {});
  bool PassRelease(const EngineRelease& release, bool quietly);
  bool OwesRelease(const EngineRelease& release) const;
  void ForgetOwings(const EngineRelease& release, unsigned lastOwing);

  // Each owing has a number of its own, so that one that came in while its release was being sent again
  // survives that send.
  struct OwedRelease {
    EngineRelease release;
    unsigned owing;
  };
  // For each variable of the release, how many of its transmissions are still to be answered, its own
  // the last of them: the host answers a variable's transmissions in the order they were asked for.
  struct AwaitedRelease {
    EngineRelease release;
    std::map<std::string, int> answersDue;
    bool sentWhileUnloading = false;  // Its answer cannot come any more; it is not sent twice.
  };
  bool Transmit(const std::string& name, const std::function<bool()>& request);
  void StopAwaiting(const EngineRelease& release);
  void HearAnswer(const std::string& name, bool failed);

  PFN_ACTIONDLL entry_;
  unsigned slot_;
  ErrorDisplay showError_;
  CaptionRequest captionRequest_;
  int level_ = -1;
  Text machineName_ = L"Machine";
  std::vector<OwedRelease> owed_;
  std::vector<AwaitedRelease> awaited_;
  std::map<std::string, int> unanswered_;        // Transmissions accepted and not yet answered, by name.
  unsigned answers_ = 0;                         // FEM and ERR heard so far.
  std::map<std::string, unsigned> lastFailure_;  // The number of the latest ERR, by name.
  struct CommandRecord {
    bool fires = false;
    bool lastStops = false;    // The last word sent stops the command.
    bool failedSince = false;  // An ERR came since the last word went.
  };
  std::map<std::string, CommandRecord> commands_;
  unsigned calls_ = 0;
  unsigned call_ = 0;                                   // The export call in progress; 0 outside any.
  std::map<std::string, std::set<unsigned>> resentIn_;  // The calls in progress that have resent each.
  bool unloading_ = false;
  unsigned owings_ = 0;
  bool sendingOwed_ = false;
  // The names of the FEM and ERR exports under way, and of the notifications that echo a resend's write.
  Names answering_;
  std::map<std::string, EchoCount> echoesDue_;  // Of the writes that resends made, by variable.
  int transmitting_ = 0;                        // Transmissions of the slot under way.
  bool IsAnswering(const Names& variables) const;
  // An ERR for `name` came after the answer numbered `mark` (AnswerMark).
  bool FailedSince(const std::string& name, unsigned mark) const;
  bool TakeEcho(const std::string& text);
  bool MachineSaysDisconnected();
};

}  // namespace orv
