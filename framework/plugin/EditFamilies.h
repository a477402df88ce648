#pragma once

#include <concepts>
#include <span>
#include <vector>

#include "plugin/EditFamily.h"

namespace orv {

// Families of one machine that share their RST, FEM and ERR exports: each goes to all of them, in order.
class EditFamilies {
 public:
  template <std::same_as<EditFamily>... Members>
  explicit EditFamilies(Members&... members) : members_{&members...} {}
  explicit EditFamilies(std::span<EditFamily> members);

  void Reset(const std::string& tag);                 // RST
  void OnTransmitted(const std::string& name);        // FEM
  void OnTransmissionError(const std::string& name);  // ERR

 private:
  std::vector<EditFamily*> members_;
};

}  // namespace orv
