#include "plugin/EditFamilies.h"

namespace orv {

EditFamilies::EditFamilies(std::span<EditFamily> members) {
  for (EditFamily& member : members) members_.push_back(&member);
}

void EditFamilies::Reset(const std::string& tag) {
  for (EditFamily* member : members_) member->Reset(tag);
}

void EditFamilies::OnTransmitted(const std::string& name) {
  for (EditFamily* member : members_) member->OnTransmitted(name);
}

void EditFamilies::OnTransmissionError(const std::string& name) {
  for (EditFamily* member : members_) member->OnTransmissionError(name);
}

void EditFamilies::CheckOrDefer(const std::string& table, const std::function<void()>& check) {
  for (EditFamily* member : members_) {
    if (member->IsEditing(table)) return member->Defer(table, check);
  }
  check();
}

}  // namespace orv
