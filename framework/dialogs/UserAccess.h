#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "host/Host.h"

namespace orv {

// A set of the host's user lists. Each list is a mask of variable classes: kListSel is VALUSER_LSTSEL.
// They are asked for in the order of their bits, which is the order in which every module reads those it
// needs.
using UserLists = unsigned;
constexpr UserLists kListSel = 1 << 0;
constexpr UserLists kListSxc = 1 << 1;
constexpr UserLists kListSyc = 1 << 2;
constexpr UserLists kListPil = 1 << 3;
constexpr UserLists kListPid = 1 << 4;
constexpr UserLists kListInf = 1 << 5;
constexpr UserLists kListRme = 1 << 6;
constexpr UserLists kListRxc = 1 << 7;
constexpr UserLists kListRyc = 1 << 8;
constexpr UserLists kListAan = 1 << 9;
constexpr UserLists kListArs = 1 << 10;

// The five lists that most modules cannot load without.
constexpr UserLists kBasicLists = kListSel | kListSxc | kListSyc | kListPil | kListPid;

// Which variables a dialog offers, by their class word.
struct VariableFilter {
  bool Offers(std::uint32_t classes) const {
    return (classes & offered) && (fullRights || !(classes & restricted.value_or(0)));
  }

  std::uint32_t offered = 0;
  // Classes that a user without full rights may neither choose nor move away from. Nothing for a dialog that
  // restricts no class.
  std::optional<std::uint32_t> restricted{};
  bool fullRights = false;
};

// The user's rights and user lists, as the host gave them when the configuration was loaded.
class UserAccess {
 public:
  // False when a `required` list is missing or empty.
  bool Read(Host& host, UserLists required, UserLists optional = 0);
  bool ReadLists(Host& host, UserLists required, UserLists optional = 0);  // Leaves the rights unasked.

  bool hasFullRights() const { return fullRights_; }
  std::uint32_t ClassesOf(UserLists lists) const;
  VariableFilter Filter(UserLists offered, UserLists restrictedWithoutRights = 0) const;

 private:
  bool fullRights_ = false;
  std::array<std::uint32_t, 11> masks_{};
};

}  // namespace orv
