/*
 * Reads, builds and compares dates that travel as tick strings, with Helpers turning them into
 * dates and back. ComponentAction holds the year to second parameters, which some actions write
 * and others read. TodayGetter and DateMaker each fix Run and leave one step to their subclasses:
 * From picks a date relative to the device's clock, and Make works one out and may fail. The
 * comparisons raise an event instead of writing a result, and the conversion to minutes measures
 * against server time.
 */
#include "actions/checks/check_action.h"
#include "actions/dates/helpers.h"
#include "actions/dates/register.h"
#include "base/log.h"
#include "base/run_state_fwd.h"
#include "engine/registries.h"
#include "platform/clock.h"

namespace tilehaven {
ENUM_NAMES(DayOfWeek, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday);
}

namespace tilehaven::actions {
namespace {

DateTime DateIn(const StringParam& ticks) { return Helpers::StringToDateTime(ticks.Get()); }

// An action with a date's components as parameters, to read or to write.
class ComponentAction : public Getter {
  DECLARE_CLASS(ComponentAction, Getter);
  IntParam year, month, day, hour, minute, second;

 protected:
  void WriteComponents(DateTime date) {
    year.Set(date.Year());
    month.Set(date.Month());
    day.Set(date.Day());
    hour.Set(date.Hour());
    minute.Set(date.Minute());
    second.Set(date.Second());
  }

  // The larger units go first, and the order affects the result. From 15 January 2023, 1 month and
  // 20 days lead to 15 February and then 7 March; days first would give 4 February and then 4
  // March. A unit of 0 adds nothing.
  DateTime AddComponents(DateTime date) const {
    date = date.AddYears(year.Get()).AddMonths(month.Get()).AddDays(day.Get());
    return date.AddHours(hour.Get()).AddMinutes(minute.Get()).AddSeconds(second.Get());
  }
};
DEFINE_CLASS(ComponentAction, "ComponentAction", FIELD(year), FIELD(month), FIELD(day), FIELD(hour), FIELD(minute),
             FIELD(second));

class GetDateTimeComponent final : public ComponentAction {
  DECLARE_CLASS(GetDateTimeComponent, ComponentAction);
  StringParam dateTime;

 private:
  void Run() override { WriteComponents(DateIn(dateTime)); }
};
DEFINE_CLASS(GetDateTimeComponent, "Nimbra.StateMachineActions.GetDateTimeComponent", FIELD(dateTime));

// Dates by the device's clock

class TodayGetter : public ComponentAction {
  DECLARE_CLASS(TodayGetter, ComponentAction);
  StringParam result;
  // When false, the component parameters keep their earlier values and only result is written.
  bool alsoGetComponents = false;

 protected:
  virtual DateTime From(DateTime now) const = 0;

 private:
  void Run() final {
    // The clock is read once, so result and the components describe the same moment.
    const DateTime date = From(Use<platform::Clock>().Now());
    result.Set(Helpers::DateTimeToString(date));
    if (alsoGetComponents) WriteComponents(date);
  }
};
DEFINE_CLASS(TodayGetter, "TodayGetter", FIELD(result), FIELD(alsoGetComponents));

class GetToday final : public TodayGetter {
  DECLARE_CLASS(GetToday, TodayGetter);

 private:
  DateTime From(DateTime now) const override { return now.Date(); }
};
DEFINE_CLASS(GetToday, "Nimbra.StateMachineActions.GetToday");

class GetCurrentDateTime final : public TodayGetter {
  DECLARE_CLASS(GetCurrentDateTime, TodayGetter);

 private:
  DateTime From(DateTime now) const override { return now; }
};
DEFINE_CLASS(GetCurrentDateTime, "Nimbra.StateMachineActions.GetCurrentDateTime");

class GetDayOfMonth final : public TodayGetter {
  DECLARE_CLASS(GetDayOfMonth, TodayGetter);
  IntParam dayOfTheMonth;

 private:
  // Moves from today by the difference in days: on the 20th, asking for 5 goes back 15 days. A day
  // the month lacks runs over into the next, so 31 asked on 20 April adds 11 days and gives 1 May.
  // The subtraction is done in double, so an extreme parameter cannot overflow an int.
  DateTime From(DateTime now) const override { return now.Date().AddDays(double(dayOfTheMonth.Get()) - now.Day()); }
};
DEFINE_CLASS(GetDayOfMonth, "Nimbra.StateMachineActions.GetDayOfMonth", FIELD(dayOfTheMonth));

class GetDayOfWeek final : public TodayGetter {
  DECLARE_CLASS(GetDayOfWeek, TodayGetter);
  engine::Param<DayOfWeek> dayOfWeek;

 private:
  DateTime From(DateTime now) const override {
    // Stays within the current week, which runs from Sunday to Saturday. On a Wednesday, Sunday is
    // 0 - 3, three days back, and Saturday is 6 - 3, three days ahead.
    return now.Date().AddDays(static_cast<int>(dayOfWeek.Get()) - static_cast<int>(now.DayOfWeek()));
  }
};
DEFINE_CLASS(GetDayOfWeek, "Nimbra.StateMachineActions.GetDayOfWeek", FIELD(dayOfWeek));

// Dates that are worked out

// What is no date, or lies outside the calendar, is logged and leaves the result empty, which reads as tick 0.
class DateMaker : public ComponentAction {
  DECLARE_CLASS(DateMaker, ComponentAction);
  StringParam result;

 protected:
  // A subclass need not check its input first, since Run turns a failure into an empty result.
  virtual DateTime Make() const = 0;

 private:
  void Run() final {
    // The result may be an input too, so it is emptied only afterwards.
    if (!Guard(GetClass().ShortName(), [this] { result.Set(Helpers::DateTimeToString(Make())); })) result.Set("");
  }
};
DEFINE_CLASS(DateMaker, "DateMaker", FIELD(result));

class GetCustomDayTime final : public DateMaker {
  DECLARE_CLASS(GetCustomDayTime, DateMaker);

 private:
  DateTime Make() const override {
    return {year.Get(), month.Get(), day.Get(), hour.Get(), minute.Get(), second.Get()};
  }
};
DEFINE_CLASS(GetCustomDayTime, "Nimbra.StateMachineActions.GetCustomDayTime");

class ConstructTimeDuration final : public DateMaker {
  DECLARE_CLASS(ConstructTimeDuration, DateMaker);

 private:
  // A duration is held as the ticks that follow the earliest date, so 1 hour and 30 minutes become
  // 5,400 seconds or 54,000,000,000 ticks. AddDateTime can take that text as its timespan. Months
  // and years are counted along the calendar from that date and have no fixed length.
  DateTime Make() const override { return AddComponents(DateTime::Min()); }
};
DEFINE_CLASS(ConstructTimeDuration, "Nimbra.StateMachineActions.ConstructTimeDuration");

enum class AdditionMode { WithConstant, WithTimeSpan, WithMillisecond };
ENUM_NAMES(AdditionMode, WithConstant, WithTimeSpan, WithMillisecond);

class AddDateTime final : public DateMaker {
  DECLARE_CLASS(AddDateTime, DateMaker);
  StringParam datetime, timespan;
  // Decides which parameters count: the components, timespan or millisecond. The others are
  // ignored.
  AdditionMode with = AdditionMode::WithConstant;
  IntParam millisecond;

 private:
  DateTime Make() const override {
    // Text that cannot be read gives the earliest date, and the addition then starts from there.
    const DateTime date = DateIn(datetime);
    if (with == AdditionMode::WithTimeSpan) return date + Helpers::StringToTimeSpan(timespan.Get());
    if (with == AdditionMode::WithMillisecond) return date.AddMilliseconds(millisecond.Get());
    return AddComponents(date);
  }
};
DEFINE_CLASS(AddDateTime, "Nimbra.StateMachineActions.AddDateTime", FIELD(datetime), FIELD(with), FIELD(timespan),
             FIELD(millisecond));

// Comparisons

class DateComparison : public engine::RepeatableAction {
  DECLARE_CLASS(DateComparison, RepeatableAction);
  StringParam datetime1, datetime2;

 protected:
  // From midnight to midnight.
  int DaysApart() const { return (DateIn(datetime1).Date() - DateIn(datetime2).Date()).Abs().Days(); }
};
DEFINE_CLASS(DateComparison, "DateComparison", FIELD(datetime1), FIELD(datetime2));

class DateTimeCompare final : public DateComparison {
  DECLARE_CLASS(DateTimeCompare, DateComparison);
  EventParam equal, lessThan, greaterThan;

 private:
  void Run() override {
    // Compares the tick counts themselves without turning them into dates, so durations and values
    // outside the calendar keep their order too. Unreadable text counts as 0, which makes two such
    // inputs equal.
    const auto order = Helpers::StringToLong(datetime1.Get()) <=> Helpers::StringToLong(datetime2.Get());
    Raise(order == 0 ? equal : order < 0 ? lessThan : greaterThan);
  }
};
DEFINE_CLASS(DateTimeCompare, "Nimbra.StateMachineActions.DateTimeCompare", FIELD(equal), FIELD(lessThan),
             FIELD(greaterThan));

class DateTimeDaysCompare final : public DateComparison {
  DECLARE_CLASS(DateTimeDaysCompare, DateComparison);
  IntParam numOfDaysCompare;
  EventParam withinDays, moreThanDays;

 private:
  void Run() override {
    // Two empty inputs would both read as tick 0 and so be 0 days apart; this test sends them to
    // moreThanDays instead.
    const bool bothGiven = !datetime1.Get().empty() && !datetime2.Get().empty();
    // The limit is included and the direction does not matter. From 23:59 on 1 May to 00:01 on 3
    // May is 2 days, so a limit of 2 is met and a limit of 1 is not.
    Raise(bothGiven && DaysApart() <= numOfDaysCompare.Get() ? withinDays : moreThanDays);
  }
};
DEFINE_CLASS(DateTimeDaysCompare, "Nimbra.StateMachineActions.DateTimeDaysCompare", FIELD(numOfDaysCompare),
             FIELD(withinDays), FIELD(moreThanDays));

class DateTimeSameDayCompare final : public DateComparison {
  DECLARE_CLASS(DateTimeSameDayCompare, DateComparison);
  EventParam sameDate, notSameDate;

 private:
  // Only the calendar day counts: 23:59 and 00:01 two minutes later are different dates.
  void Run() override { Raise(DaysApart() == 0 ? sameDate : notSameDate); }
};
DEFINE_CLASS(DateTimeSameDayCompare, "Nimbra.StateMachineActions.DateTimeSameDayCompare", FIELD(sameDate),
             FIELD(notSameDate));

class ConvertStringTimeDifferenceIntoMinutes final : public Getter {
  DECLARE_CLASS(ConvertStringTimeDifferenceIntoMinutes, Getter);
  StringParam datetime, convertedTime;
  IntParam minutes;

 private:
  void Run() override {
    // Without a hub there is no server time, and both outputs keep their values.
    if (!game::Hub()) return;
    const DateTime date = DateIn(datetime), now = game::Hub()->GetServerTime();
    log::Info("Given date: {0}, server time: {1}", date.ToUniversalTime(), now.ToUniversalTime());
    // Positive for a date in the past and negative for one still to come.
    minutes.Set(TruncateToInt((now - date).TotalMinutes()));
    // The text drops the sign, so -5 minutes reads as 5, and only minutes tells past from future.
    // Widening to 64 bits first lets abs handle the lowest int as well.
    convertedTime.Set(std::to_string(std::abs(int64_t{minutes.Get()})));
  }
};
DEFINE_CLASS(ConvertStringTimeDifferenceIntoMinutes, "ConvertStringTimeDifferenceIntoMinutes", FIELD(datetime),
             FIELD(convertedTime), FIELD(minutes));

}  // namespace

void RegisterDateActions(engine::Registries& registries) {
  // Only the final classes are listed; the bases they share are not actions to be used by
  // themselves.
  registries.actions.Add<GetDateTimeComponent, GetToday, GetCurrentDateTime, GetDayOfMonth, GetDayOfWeek,
                         GetCustomDayTime, ConstructTimeDuration, AddDateTime, DateTimeCompare, DateTimeDaysCompare,
                         DateTimeSameDayCompare, ConvertStringTimeDifferenceIntoMinutes>();
}

}  // namespace tilehaven::actions
