#pragma once

#include <set>
#include <string>
#include <vector>

#include "dialogs/MachineMessages.h"
#include "host/Host.h"

namespace orv {

class EditFamily;

// What a plug-in keeps for one machine slot. Plug-ins with a RUN export derive from ConfiguredMachine;
// those whose first action creates the instance derive from this.
class MachineInstance {
 public:
  explicit MachineInstance(Host& host) : host_(host) {}
  MachineInstance(const MachineInstance&) = delete;
  MachineInstance& operator=(const MachineInstance&) = delete;
  virtual ~MachineInstance() = default;

  Host& host() const { return host_; }
  virtual bool IsLoaded() const { return true; }
  // Tells the user why no action can begin on a machine that is not loaded.
  virtual void ShowMajorError() {}

  // The instance is leaving its slot: its windows close and its actions are released.
  virtual void Retire();
  // An exception cut an export short: whatever the host is waiting for is ended.
  virtual void Abort();
  // The host has answered a transmission of `name`, with FEM or ERR: no action awaits that answer any more.
  void HearAnswer(const std::string& name);

 protected:
  const std::vector<EditFamily*>& families() const { return families_; }

  Host& host_;

 private:
  friend class EditFamily;
  std::vector<EditFamily*> families_;
  // What the earlier actions of the families that share the running bit transmitted, and the host has not
  // yet answered.
  std::set<std::string> unanswered_;
};

}  // namespace orv
