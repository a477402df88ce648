#include "framework/ModelPlugin.h"

namespace orv::sim {
namespace {

class EditProtocol : public ModelPlugin {
 protected:
  EditProtocol() {
    RunModule();
    ecu().Forget();
  }

  static void Confirm(Dialog& dialog) {
    dialog.Choose(kVerticalCombo, "Water temperature");
    dialog.Ok();
  }
  static void Cancel(Dialog& dialog) { dialog.Cancel(); }
  static inline const std::string kNoAnswerText =
      "Final transmission error\nNo answer from the machine\nAction aborted";

  void Edit(const Script& script = {}, const std::string& tag = kTag) { Begin("DEBECHBNG", tag, script); }
  void DuringNextMessage(const std::function<void()>& event) {
    user.AnswerNext([event] { return event(), IDOK; });
  }
};

TEST_F(EditProtocol, TheActionEndsWhenTheTableHasArrived) {
  Edit(Confirm);
  EXPECT_THAT(ecu().Transmitted(kConfig), SizeIs(1));
  Call("FEMSETBNG", "ANOTHER");
  Call("ERRSETBNG", kConfig);  // Its code is 0.
  EXPECT_THAT(ecu().Ended(), IsEmpty());
  Call("FEMSETBNG", kConfig);
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

TEST_F(EditProtocol, WithNothingToSendOrNoMachineItEndsAtOnce) {
  const struct {
    unsigned slot;
    bool connected;
    Script script;
    std::size_t writes;
  } cases[] = {{20, true, Cancel, 0},
               {21, true, [](Dialog& dialog) { dialog.Ok(); }, 0},
               {22, false, Confirm, 1},
               {kOfflineSlot, true, Confirm, 1}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.slot);
    NewMachine(test.slot);
    ecu().connected = test.connected;
    RunModule();
    Edit(test.script);
    EXPECT_THAT(ecu().Written(kConfig), SizeIs(test.writes));
    EXPECT_THAT(ecu().Transmitted(kConfig), IsEmpty());
    EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
  }
}

TEST_F(EditProtocol, AFailedWriteEndsTheActionTwiceAndSendsNothing) {
  ecu().Refuse(HOST_WRITE_VALUE);
  Edit(Confirm);
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kDataErrorText)));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag, kTag));
  EXPECT_THAT(ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
}

TEST_F(EditProtocol, AFailedTransmissionIsReported) {
  ecu()[kConfig].errorCode = 3;
  Edit(Confirm);
  Settle();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kNoAnswerText)));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
}

// An error for what the released action sent, under the next action's dialog: while the host has not yet
// answered that transmission the error is the earlier one's, and is shown, for nothing else says that the
// table never reached the machine, but the new action goes on. Once the host has answered it, with no action
// to take the answer, the error is the running action's own, and ends it.
TEST_F(EditProtocol, AnErrorUnderTheNextDialogEndsItOnlyOnceTheEarlierTransmissionWasAnswered) {
  for (const bool answered : {false, true}) {
    SCOPED_TRACE(answered ? "answered before" : "not yet answered");
    NewMachine(answered ? 24 : 23);
    RunModule();
    Edit(Confirm);
    Call("RSTECHBNG", kTag);
    if (answered) Settle();
    ecu()[kConfig].errorCode = 3;
    ecu().Forget();
    Edit(
        [&](Dialog& dialog) {
          Call("ERRSETBNG", kConfig);
          EXPECT_THAT(Messages(), ElementsAre(OnMachine(kNoAnswerText)));
          if (answered) {
            EXPECT_THAT(ecu().Ended(), ElementsAre("SECOND"));
          } else {
            EXPECT_THAT(ecu().Ended(), IsEmpty());
            EXPECT_TRUE(dialog.IsOpen());
          }
          dialog.Cancel();
        },
        "SECOND");
    if (!answered) {
      EXPECT_THAT(ecu().Ended(), ElementsAre("SECOND"));
    }
  }
}

TEST_F(EditProtocol, Refusals) {
  Close();
  Edit();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kMajorError)));

  ecu()[kConfig].status = AttributeClass::NotReceived;
  RunModule();
  Edit({}, "SECOND");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine("Bang-bang configuration\n" + kNotReceivedText)));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag, "SECOND"));
}

TEST_F(EditProtocol, AChangeUnderTheDialogIsCheckedAtReset) {
  Edit([this](Dialog& dialog) {
    Change(kConfig, kFaultyTable);
    Call("RSTECHBNG", "ANOTHER");
    Call("FEMSETBNG", kConfig);
    EXPECT_THAT(ecu().Ended(), IsEmpty());
    dialog.Cancel();
  });
  EXPECT_THAT(Report(), IsEmpty());
  Settle();
  EXPECT_THAT(Report(), SizeIs(1));
}

TEST_F(EditProtocol, ATakeOverClosesTheFirstDialogAndNeverEndsItsTag) {
  Edit([this](Dialog& first) {
    first.Choose(kVerticalCombo, "NO DATA");
    Edit(
        [&](Dialog& second) {
          EXPECT_FALSE(first.IsOpen());
          Confirm(second);
        },
        "SECOND");
  });
  Settle();
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
  EXPECT_THAT(ecu().Written(kConfig), SizeIs(1));
  EXPECT_THAT(ecu().Ended(), ElementsAre("SECOND"));
}

TEST_F(EditProtocol, AResetUnderTheBusyMessageEndsTheNewAction) {
  Edit(Cancel);
  DuringNextMessage([this] { Call("RSTECHBNG", kTag); });
  Edit({}, "SECOND");
  EXPECT_THAT(Messages(), ElementsAre(OnMachine(kBusyText)));
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag, "SECOND"));
}

TEST_F(EditProtocol, EachBeginEndsOnlyItsOwnTag) {
  Edit([this](Dialog&) {
    Call("RSTECHBNG", kTag);
    Edit(Confirm, "SECOND");
  });
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
  Settle();
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag, "SECOND"));
}

TEST_F(EditProtocol, ClosingTheConfigurationCancelsTheDialogAndItsDeferredCheck) {
  Edit([this](Dialog& dialog) {
    dialog.Choose(kVerticalCombo, "NO DATA");
    Change(kConfig, kFaultyTable);
    Close();
  });
  Settle();
  EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
  EXPECT_THAT(ecu().NamesAsked(HOST_SET_ERROR_MARK), IsEmpty());
}

TEST_F(EditProtocol, ANewLoadForgetsTheEdit) {
  Edit(Cancel);
  Close();
  RunModule();
  Change(kConfig, kFaultyTable);
  EXPECT_THAT(Report(), SizeIs(1));
}

TEST_F(EditProtocol, NoDialogOpensOnceAMessageHasLetTheHostCloseOrReset) {
  for (const auto& [symbol, name] : {std::pair("CLSSETBNG", kDescriptor), {"RSTECHBNG", kTag}}) {
    NewMachine();
    RunModule();
    ecu().Refuse(HOST_GET_CAPTION, "MAP_BNGSTATE");
    DuringNextMessage([&] { Call(symbol, name); });
    Edit();
    EXPECT_THAT(Messages(), SizeIs(1));
    EXPECT_THAT(ecu().Ended(), ElementsAre(kTag));
  }
}

TEST_F(EditProtocol, ThePickerOffersListedSingleValuesInTheHostsOrder) {
  ecu().AddListed("A", "A comes last", kClassSel);
  ecu().AddListed("OTHER", "Other class", kClassRme);
  ecu().AddListed("UNUSABLE", "Unusable", kClassSel).usable = false;
  ecu().AddListed("UNLISTED", "Unlisted", kClassSel).listable = false;
  ecu().AddListed("MAP", "Map", kClassSel).kind = kMapKind;
  Edit([](Dialog& dialog) {
    EXPECT_THAT(dialog.Entries(kVerticalCombo),
                ElementsAre("NO DATA", "Engine speed", "Throttle position", "Manifold pressure",
                            "Water temperature", "A comes last"));
    dialog.Cancel();
  });
}

TEST_F(EditProtocol, OnlyACommittedChoiceChangesAnInput) {
  ecu()[kManifoldPressure].listable = false;
  Edit([](Dialog& dialog) {
    const HWND combo = dialog.Item(kVerticalCombo);
    EXPECT_EQ(dialog.Text(kVerticalCombo), "NO DATA");
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    Dialog::Command(combo, CBN_CLOSEUP);
    EXPECT_EQ(dialog.Text(kVerticalCombo), "NO DATA");
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    Dialog::Command(combo, CBN_SELENDOK);
    dialog.Ok();
  });
  EXPECT_THAT(ecu().Written(kConfig), IsEmpty());
}

TEST_F(EditProtocol, TheLockTestAsksWhetherTheInputIsUsableBeforeTheRightsCount) {
  const std::pair<int, Names> cases[] = {
      {5, {"usable PILOT"}},
      {kLimitedRights, {"usable PILOT", "class PILOT"}},
  };
  for (const auto& [rights, asked] : cases) {
    SCOPED_TRACE(rights);
    NewMachine();
    ecu().rights = rights;
    // Never a candidate, so that nothing else asks about it.
    ecu().AddListed("PILOT", "Pilot output", kClassSel | kClassPil).kind = kMapKind;
    ecu()[kConfig].value = EcuTable{16, 2, 3, 5, ecu().Low("PILOT"), ecu().High("PILOT"), 0, 0xFFFF};
    RunModule();
    ecu().Forget();
    Edit(Cancel);
    EXPECT_EQ(ecu().Steps({{HOST_IS_USABLE, "usable"}, {HOST_GET_VAR_CLASS, "class"}}, {"PILOT"}), asked);
  }
}

TEST_F(EditProtocol, ChoosingNoDataAsksForAVariableOfThatName) {
  Edit([](Dialog& dialog) {
    dialog.Choose(kVerticalCombo, "NO DATA");
    dialog.Ok();
  });
  EXPECT_THAT(ecu().NamesAsked(HOST_GET_VAR_ID), ElementsAre("NO DATA"));
}

}  // namespace
}  // namespace orv::sim
