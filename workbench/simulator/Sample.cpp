#include "simulator/Sample.h"

#include <algorithm>
#include <stdexcept>

namespace orv::sim {
namespace {

std::vector<const Sample*>& Registry() {
  static std::vector<const Sample*> samples;
  return samples;
}

}  // namespace

Names Sample::ExportsFor(const std::string& verb) const {
  Names found = exports;
  std::erase_if(found, [&](const std::string& symbol) { return !symbol.starts_with(verb); });
  return found;
}

const SampleAction& Sample::Action(const std::string& begin, const std::string& tag) const {
  const auto found = std::ranges::find_if(
      actions, [&](const SampleAction& action) { return action.begin == begin && action.tag == tag; });
  if (found != actions.end()) return *found;
  const auto first = std::ranges::find(actions, begin, &SampleAction::begin);
  if (first == actions.end()) throw std::out_of_range(name + " has no sample action for " + begin);
  return *first;
}

const std::vector<const Sample*>& AllSamples() { return Registry(); }

const Sample& SampleNamed(const std::string& name) {
  const auto found = std::ranges::find(Registry(), name, &Sample::name);
  if (found == Registry().end()) throw std::out_of_range("no sample is named " + name);
  return **found;
}

SampleRegistration::SampleRegistration(Sample sample) : sample_(std::move(sample)) {
  Registry().insert(std::ranges::upper_bound(Registry(), sample_.name, {}, &Sample::name), &sample_);
}

}  // namespace orv::sim
