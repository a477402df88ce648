#pragma once

#include "ecu/RulesText.h"
#include "host/Host.h"

namespace orv {

// Reads and parses the rules text in the variable `id`. A machine without that variable has no rules;
// a text that cannot be read or parsed gives nothing.
std::optional<RuleRecords> LoadRules(Host& host, VariableId id, RulesSyntax syntax = {});

// Switches the record's functions, then its pages, then its variables.
void ApplyRuleRecord(Host& host, const RuleRecord& record, bool enabled);

// True for a single value that the machine can be asked for.
bool CanBeRequested(Host& host, const std::string& variable);

// Asks a live machine for the single values among the records' variables.
void RequestRuleVariables(Host& host, const RuleRecords& records);

}  // namespace orv
