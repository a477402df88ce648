#pragma once

// One line for each export of a plug-in whose application object is `theApp`.
//
// `handler` is whatever follows `machine.` in the call. It gets the export's name argument, after any
// further arguments of the macro:
//
//   EXPORT(RSTECHBNG, edit().Reset)          machine.edit().Reset(name)
//   EXPORT(DEBSETPED, Begin, Item::Pedal)    machine.Begin(Item::Pedal, name)

#include "plugin/CWinApp.h"

#define ORV_EXPORTED(result) extern "C" __declspec(dllexport) result __stdcall
#define ORV_HANDLER(handler, ...) \
  [](auto& machine, const std::string& text) { machine.handler(__VA_ARGS__ __VA_OPT__(, ) text); }

#define INIT_EXPORT(module) \
  ORV_EXPORTED(void) module##100(::orv::HostData * io) { theApp.Initialise(#module, io); }

#define RUN_EXPORT(symbol) \
  ORV_EXPORTED(void) symbol(unsigned slot, const char* name) { theApp.RunOrCreateMachine(slot, name); }

// Does nothing for a slot without an instance.
#define EXPORT(symbol, ...)                                    \
  ORV_EXPORTED(void) symbol(unsigned slot, const char* name) { \
    theApp.Call(slot, name, ORV_HANDLER(__VA_ARGS__));         \
  }

// Creates the instance first: the begin export of a plug-in that has no RUN.
#define CREATING_EXPORT(symbol, ...)                            \
  ORV_EXPORTED(void) symbol(unsigned slot, const char* name) {  \
    theApp.CreateAndCall(slot, name, ORV_HANDLER(__VA_ARGS__)); \
  }

// FEM and ERR, whatever the plug-in: the slot's host hears the answer first, for the releases and command
// words that wait for it, then the machine's handler. The name is the variable or table whose transmission
// the host answers.
#define FEM_EXPORT(symbol, ...)                                                                  \
  ORV_EXPORTED(void) symbol(unsigned slot, const char* name) {                                   \
    theApp.Answer(slot, name, ::orv::TransmissionAnswer::Transmitted, ORV_HANDLER(__VA_ARGS__)); \
  }
#define ERR_EXPORT(symbol, ...)                                                             \
  ORV_EXPORTED(void) symbol(unsigned slot, const char* name) {                              \
    theApp.Answer(slot, name, ::orv::TransmissionAnswer::Failed, ORV_HANDLER(__VA_ARGS__)); \
  }
// A FEM that the machine has no work for.
#define IDLE_FEM_EXPORT(symbol)                                                                          \
  ORV_EXPORTED(void) symbol(unsigned slot, const char* name) {                                           \
    theApp.Answer(slot, name, ::orv::TransmissionAnswer::Transmitted, [](auto&, const std::string&) {}); \
  }

#define IGNORED_EXPORT(symbol) \
  ORV_EXPORTED(void) symbol(unsigned, const char*) {}

// Has no work of its own, but is a step at which the engine gets what it is still owed.
#define IDLE_EXPORT(symbol)                                    \
  ORV_EXPORTED(void) symbol(unsigned slot, const char* name) { \
    theApp.Call(slot, name, [](auto&, const std::string&) {}); \
  }

// std::string handler(int id, int value, bool difference), a member of the machine.
#define MACHINE_TEXT_EXPORT(symbol, handler)                                                             \
  ORV_EXPORTED(char*) symbol(unsigned slot, int id, int value, int difference) {                         \
    return theApp.ValueText(slot,                                                                        \
                            [=](auto& machine) { return machine.handler(id, value, difference != 0); }); \
  }

// The same for a handler that takes the host's difference flag as it came: std::string handler(int id,
// int value, int flag).
#define MACHINE_TEXT_EXPORT_WITH_FLAG(symbol, handler)                                              \
  ORV_EXPORTED(char*) symbol(unsigned slot, int id, int value, int flag) {                          \
    return theApp.ValueText(slot, [=](auto& machine) { return machine.handler(id, value, flag); }); \
  }

// std::string function(int value, bool difference)
#define TEXT_EXPORT(symbol, function)                                                 \
  ORV_EXPORTED(char*) symbol(int value, int difference) {                             \
    return ::orv::ValueTextForHost([=] { return function(value, difference != 0); }); \
  }
