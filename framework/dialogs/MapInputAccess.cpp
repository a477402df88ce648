#include "dialogs/MapInputAccess.h"

namespace orv {
namespace {

// A list that was not read holds no class, so the two masks below serve both kinds of module.
constexpr UserLists kOptionalLists = kListRme | kListRxc | kListRyc;
constexpr UserLists kOfferedLists = kListSel | kOptionalLists;
constexpr UserLists kRestrictedLists = kListSxc | kListSyc | kListPil | kListPid | kListRxc | kListRyc;

}  // namespace

bool MapInputAccess::Read() { return access_.Read(host_, kBasicLists, extended_ ? kOptionalLists : 0); }

VariableFilter MapInputAccess::Filter() const { return access_.Filter(kOfferedLists, kRestrictedLists); }

InputTest MapInputAccess::Test() const {
  return [this](VariableId input) {
    const auto name = host_.GetVariableName(input);
    if (!name || !extended_) return name.has_value();
    return (host_.ReadHostVariableClass(*name).value_or(0) & access_.ClassesOf(kOfferedLists)) != 0;
  };
}

}  // namespace orv
