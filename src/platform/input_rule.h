#pragma once

#include "platform/currency.h"

#include <QString>

#include <optional>

namespace corvanel {

bool Allow_Numeric_Key(bool allow_dot, QChar key);

enum class Keys { Any, NoApostrophe, Digits, DigitsAndDots, DateOrTime };

// What a box or cell lets the user type or paste. It never touches a value that the program shows.
struct InputRule {
    int max_length = 0; // 0: any
    Keys keys = Keys::Any;
    std::optional<Currency> maximum; // set: the text is one number from 0 to this
    int decimals = 0;

    static InputRule Number(qint64 maximum, int decimals = 0);

    // As much of `typed` as may go between `before` and `after`. A number goes in whole or not at all.
    QString Admit(const QString& before, const QString& typed, const QString& after) const;
    // Why none of `typed` may go there, in a few words: "only digits go here". Nothing when some may.
    QString Refusal(const QString& before, const QString& typed, const QString& after) const;
    // Deleting the point of a number must not take it past the maximum.
    bool Allows_Deletion(const QString& from, const QString& to) const;
};

} // namespace corvanel
