#pragma once

#include <concepts>
#include <span>
#include <vector>

#include "plugin/EditFamily.h"

namespace orv {

// Families of one machine that edit the same tables, or share their RST, FEM and ERR exports: each export
// goes to all of them, in order.
class EditFamilies {
 public:
  template <std::same_as<EditFamily>... Members>
  explicit EditFamilies(Members&... members) : members_{&members...} {}
  explicit EditFamilies(std::span<EditFamily> members);

  void Reset(const std::string& tag);                 // RST
  void OnTransmitted(const std::string& name);        // FEM
  void OnTransmissionError(const std::string& name);  // ERR

  // Leaves `check` for the RST of the family that is editing `table`, if any, and runs it otherwise.
  void CheckOrDefer(const std::string& table, const std::function<void()>& check);

 private:
  std::vector<EditFamily*> members_;
};

}  // namespace orv
