#pragma once

#include "host/Host.h"
#include "ui/ComboBox.h"

namespace orv::pmf {

// Chooses between the two variables that can index a PID map horizontally. The host names the input in
// use, and gives the identifier of each one chosen.
class PidInputDialog : public CDialog {
 public:
  static constexpr int kEngineSpeed = 1;

  struct Candidate {
    std::string name;
    VariableId id;
  };

  // The pressure difference first, then the engine speed; `selected` is the identifier of the one in use.
  PidInputDialog(Host& host, Text title, std::array<Candidate, 2> candidates, VariableId selected);

  VariableId selected() const { return selected_; }

 private:
  void OnInitDialog() override;
  void Choose(int entry);
  int EntryKept() const;

  Host& host_;
  std::array<Candidate, 2> candidates_;
  VariableId selected_;
  ComboBox horizontal_;
};

}  // namespace orv::pmf
