#include "dialogs/UserAccess.h"

namespace orv {
namespace {

constexpr std::array kListNames = {"VALUSER_LSTSEL", "VALUSER_LSTSXC", "VALUSER_LSTSYC", "VALUSER_LSTPIL",
                                   "VALUSER_LSTPID", "VALUSER_LSTINF", "VALUSER_LSTRME", "VALUSER_LSTRXC",
                                   "VALUSER_LSTRYC", "VALUSER_LSTAAN", "VALUSER_LSTARS"};

bool Contains(UserLists lists, std::size_t index) { return lists >> index & 1; }

}  // namespace

bool UserAccess::Read(Host& host, UserLists required, UserLists optional) {
  fullRights_ = host.HasFullRights();
  return ReadLists(host, required, optional);
}

bool UserAccess::ReadLists(Host& host, UserLists required, UserLists optional) {
  static_assert(kListNames.size() == std::tuple_size_v<decltype(masks_)>);
  bool complete = true;
  for (std::size_t i = 0; i < masks_.size(); ++i) {
    if (!Contains(required | optional, i)) continue;
    masks_[i] = static_cast<std::uint32_t>(host.ReadHostUserValue(kListNames[i]).value_or(0));
    if (masks_[i] == 0 && Contains(required, i)) complete = false;
  }
  return complete;
}

std::uint32_t UserAccess::ClassesOf(UserLists lists) const {
  std::uint32_t classes = 0;
  for (std::size_t i = 0; i < masks_.size(); ++i) {
    if (Contains(lists, i)) classes |= masks_[i];
  }
  return classes;
}

VariableFilter UserAccess::Filter(UserLists offered, UserLists restrictedWithoutRights) const {
  VariableFilter filter{.offered = ClassesOf(offered), .fullRights = fullRights_};
  if (restrictedWithoutRights != 0) filter.restricted = ClassesOf(restrictedWithoutRights);
  return filter;
}

}  // namespace orv
