#pragma once

// The messages of the account forms, letter for letter (some end in spaces, one has two spaces inside).

#include <string_view>

namespace lawh::account_texts {

inline constexpr std::string_view kIncompleteForm = "الرّجاء مراجعة خطوات التّسجيل السابقة!";
inline constexpr std::string_view kEmailLetters = "الرجاء استخدام الحروف )a-z( والأرقام والنقط (.)فقط  ";
inline constexpr std::string_view kPasswordTooShort = "يجب ان لاتقِلّ كلمة المرور عن ٨ رموز";
inline constexpr std::string_view kAcceptTerms = "قم بالموافقه على شروط الاستخدام و الخصوصيه ";
inline constexpr std::string_view kCheckEmail = "فشل العملية يرجى التحقق من البريد  الإلكتروني";
inline constexpr std::string_view kCheckPasswordAndEmail =
    "فشل العملية يرجى التحقق من كلمة المرور والبريد الإلكتروني";
inline constexpr std::string_view kLoading = "...جاري التحميل";
inline constexpr std::string_view kEmptyFields = "الحقول فارغة";
inline constexpr std::string_view kDone = "تم بنجاح";
inline constexpr std::string_view kEmailNotActive = "البريد المستخدم غير مفعل ";
inline constexpr std::string_view kResetSent = "تم أرسال الطلب";
inline constexpr std::string_view kEmailHasNoAccount = "البريد الالكتروني ليس مرتبط بحساب";
// The social sign-up's refusal, whatever the server's message.
inline constexpr std::string_view kEmailAlreadyUsed = "فشل العملية البريد الإلكتروني مستخدم من قبل";

}  // namespace lawh::account_texts
