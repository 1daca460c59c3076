// The time played in one run of the app, across every visit of the play screen: the game
// manager keeps it, the play screen adds each frame it is open with the app in the foreground,
// and after every `reminderEvery` seconds of it shows the time-played notice.
#pragma once

namespace play {

struct PlaySession {
    double playedSeconds = 0.0;
    double reminderEvery = 3600.0;  // a setting of the build, in minutes there
    int remindersShown = 0;

    // The time at which the next notice is due.
    double nextReminderAt() const { return reminderEvery * (remindersShown + 1); }
};

}  // namespace play
