// Account server answers as the app reads them: any bytes that parse as JSON are read into every record,
// which must never throw whatever the document's shape, and written back out.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "account/records/records.h"

namespace {

using namespace lawh::records;

template <class Record>
void readAndWrite(const nlohmann::json& document) {
  Record record{};
  from_json(document, record);
  nlohmann::json written;
  to_json(written, record);
  (void)written.dump();
}

template <class... Records>
void readAsEvery(const nlohmann::json& document) {
  (readAndWrite<Records>(document), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
  if (document.is_discarded()) return 0;
  readAsEvery<ActivationForm, ContentEntry, EventList, KidList, LetterList, LetterProgress, MessageList,
              NewMessageForm, NotificationList, NumberList, NumberProgress, PaintList, Performance,
              PerformanceDetail, ProgressForm, RegisterKidForm, ResetPasswordForm, SetReadForm, SignInAnswer,
              SignInForm, SignUpAnswer, SignUpForm, SocialSignInForm, StudentIdForm, StudentInfo,
              UserInfoAnswer>(document);
  return 0;
}
