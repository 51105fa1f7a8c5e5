/*
 * Runs date, text and host-variable actions as small XML graphs. A row given to Expect pairs a
 * graph with the event, text and number it should end with, which the graph writes to $text and
 * $number. Dates pass between actions as ticks in decimal text, so one action's result can feed
 * the next.
 */
#include "actions/action_test.h"

namespace tilehaven::test {
namespace {

using VariableActionsTest = ActionTest;

std::string Ticks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return std::to_string(DateTime(year, month, day, hour, minute, second).Ticks());
}

// The virtual clock stands at 15:30 on Saturday, 7 June 2025.
TEST_F(VariableActionsTest, DatesAreMadeFromTheLocalClockAndFromComponents) {
  // Day 31 of June runs over into 1 July, and Sunday is the one before the clock's Saturday.
  // AddDateTime adds the year first: 29 February 2024 becomes 28 February 2025, then 28 March,
  // where month first would give the 29th. From 15:30 to 17:00:30 is 90.5 minutes, which loses its
  // half and comes out as 90 and -90.
  Expect({
      {R"(<GetToday result="$text" alsoGetComponents="true" day="$number"/>)", "Finished", Ticks(2025, 6, 7), 7},
      {R"(<GetCurrentDateTime result="$text" hour="$number"/>)", "Finished",
       std::to_string(platform.Clock().Now().Ticks())},
      {R"(<GetDayOfMonth dayOfTheMonth="31" result="$text"/>)", "Finished", Ticks(2025, 7, 1)},
      {R"(<GetDayOfWeek dayOfWeek="Sunday" result="$text"/>)", "Finished", Ticks(2025, 6, 1)},
      {R"(<ConstructTimeDuration day="1" result="$text"/>)", "Finished", "864000000000"},
      {R"(<GetCustomDayTime year="2024" month="2" day="29" result="$text"/>
          <AddDateTime datetime="$text" year="1" month="1" result="$text"/>)",
       "Finished", Ticks(2025, 3, 28)},
      {R"(<AddDateTime datetime=" 5 " with="WithTimeSpan" timespan="7" result="$text"/>)", "Finished", "12"},
      {R"(<GetDateTimeComponent dateTime="-4" year="$number"/>)", "Finished", "", 1},
      {Format(R"(<ConvertStringTimeDifferenceIntoMinutes datetime="{0}" minutes="$number" convertedTime="$text"/>)",
              Ticks(2025, 6, 7, 17, 0, 30)),
       "Finished", "90", -90},
  });
  // April has 30 days. Here the surplus day is an error, where GetDayOfMonth rolls it over.
  Expect({{R"(<GetToday result="$text"/> <GetCustomDayTime year="2025" month="4" day="31" result="$text"/>)"}});
  EXPECT_TRUE(TakeError("GetCustomDayTime"));
}

TEST_F(VariableActionsTest, DatesAndTextsAreCompared) {
  // Calendar dates decide, not elapsed time: 23 hours 58 minutes within one day is Yes, two
  // minutes across midnight is No.
  const auto days = [](const std::string& first, const std::string& second) {
    return Format(R"(<DateTimeDaysCompare datetime1="{0}" datetime2="{1}" withinDays="->Yes" moreThanDays="->No"/>)",
                  first, second);
  };
  Expect({
      {days(Ticks(2025, 1, 1, 0, 1), Ticks(2025, 1, 1, 23, 59)), "Yes"},
      {days(Ticks(2025, 1, 1, 23, 59), Ticks(2025, 1, 2, 0, 1)), "No"},
      {days("", ""), "No"},
      {R"(<DateTimeCompare datetime1="letters" datetime2="1" lessThan="->Yes"/>)", "Yes"},
      {R"(<StringToLongCompare string1="10" string2="9" greaterThan="->Yes" lessThan="->No"/>)", "Yes"},
      {R"(<StringToLongCompare string1="" string2="0" equal="->Yes" lessThan="->No"/>)"},
      {R"(<StringUppercase stringVariable="Mei_1" storeResult="$text"/>)", "Finished", "MEI_1"},
      {R"(<ComputeSha1 text="abc" sha1="$text"/>)", "Finished", "a9993e364706816aba3e25717850c26c9cd0d89d"},
  });
}

TEST_F(VariableActionsTest, ANestedGraphReachesItsHostsVariablesByTypeAndName) {
  // The host's real is a float, so the int setter finds no match and leaves it at 0, yet the
  // actions after it still run.
  catalog.AddFile("inner.xml", R"(<Graph><String name="seen"/><String name="state"/><State name="Copy">
      <SetHostFsmInt variableName="real" setValue="3"/>
      <SetHostFsmInt variableName="number" setValue="4"/>
      <GetHostInfo currentStateName="$state"/> <SetHostFsmString variableName="why" setValue="$state"/>
      <GetHostFsmString variableName="text2" result="$seen" everyFrame="true"/>
      <SetHostFsmString variableName="text" setValue="$seen" everyFrame="true"/>
      </State></Graph>)");
  const TestGraph host = Start(R"(<RunGraph graph="inner"/>)");
  // Changed after the start, so only the everyFrame pair can carry it through seen into text.
  host.Get<std::string>("text2") = "later";
  RunFrames();
  EXPECT_EQ(Text(host), "later");
  EXPECT_EQ(Why(host), "Run");
  EXPECT_EQ(host.Get<int>("number"), 4);
  EXPECT_EQ(host.Get<float>("real"), 0);
  EXPECT_EQ(CountLogged("Could not find variable: real"), 1);

  Expect({{R"(<GetHostFsmInt variableName="number2" result="$number"/>)"}});
}

}  // namespace
}  // namespace tilehaven::test
