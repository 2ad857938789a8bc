/*
 * Turns the choice between the two rates into its stored text and back.
 */
#include "data/rate_type.h"

#include "platform/text.h"

namespace corvanel {

QString Stored_Rate_Type(bool per_kg)
{
    return per_kg ? "Rate/Kg" : "Rate/Km";
}

bool Is_Rate_Per_Kg(const QString& stored)
{
    return Same_Text(stored, u"Rate/Kg");
}

} // namespace corvanel
