#pragma once

// How the conversation with the school reads one entry of the message list. Entries come from the
// server as texts; one that is malformed (an id that is not a decimal integer, an "isShow" that is
// neither "True" nor "False", a date shorter than "YYYY-MM-DD HH:MM") is shown as far as it reads and
// never stops the conversation.

#include <optional>
#include <string>
#include <string_view>

#include "account/records/message_records.h"

namespace lawh {

// The integer of a decimal text in the 32-bit range; nullopt for anything else ("", "7a", " 7").
std::optional<int> messageNumber(std::string_view text);
// True when the entry was written by the account `userId` (its "from_user_id" reads as that number).
bool isFromUser(const records::MessageEntry& entry, int userId);
// True for a message to the parent not yet seen: written by someone else, with "isShow" "False". An
// "isShow" that reads neither way is not counted, since nothing says the parent has not seen it.
bool isUnseenSchoolMessage(const records::MessageEntry& entry, int userId);
// The row's time text: characters 10 to 15 (" HH:MM") + " | " + characters 0 to 9 ("YYYY-MM-DD");
// " 14:30 | 2024-03-05" for "2024-03-05 14:30:00". A shorter date gives the parts it has.
std::string rowTimeText(std::string_view date);
// The row's date text: characters 0 to 9.
std::string rowDateText(std::string_view date);
// The device's local date and time as the server writes them, "YYYY-MM-DD HH:MM:SS".
std::string localDateTimeText();

}  // namespace lawh
