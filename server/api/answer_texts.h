// Texts the server answers with. Those in Arabic are shown to the parent by the app as they stand.
#pragma once

namespace lawh::server::texts {

inline constexpr const char* kSignedUp = "تم التسجيل بنجاح";
inline constexpr const char* kEmailTaken = "البريد الإلكتروني مستخدم من قبل";
inline constexpr const char* kSocialTaken = "هذا الحساب مسجل من قبل";
inline constexpr const char* kEmptyFields = "الحقول فارغة";
// The limit of 8 is written into the text, while addEmailLogin compares with kMinPasswordChars; a
// change to one needs a change to the other.
inline constexpr const char* kShortPassword = "يجب ان لاتقِلّ كلمة المرور عن ٨ رموز";
inline constexpr const char* kSignedIn = "تم تسجيل الدخول بنجاح";
inline constexpr const char* kSignedOut = "تم تسجيل الخروج";
// Says "e-mail or password" without telling which, because signIn sends it for an unknown account
// and a wrong password alike.
inline constexpr const char* kWrongCredentials = "البريد الإلكتروني أو كلمة المرور غير صحيحة";
inline constexpr const char* kTooManyAttempts = "محاولات كثيرة، يرجى المحاولة لاحقاً";
// Covers a missing token at sign-up, a malformed id or foreign domain at sign-in, and the
// provider's refusal.
inline constexpr const char* kSocialNotConfirmed = "تعذر التحقق من الحساب الاجتماعي";
inline constexpr const char* kSocialUnavailable = "تعذر الاتصال بخدمة التحقق، يرجى المحاولة لاحقاً";
inline constexpr const char* kNoSocialAccount = "لا يوجد حساب مرتبط بهذا الحساب الاجتماعي، يرجى التسجيل أولاً";
inline constexpr const char* kResetSent = "تم أرسال الطلب";
inline constexpr const char* kNoSuchAccount = "البريد الالكتروني ليس مرتبط بحساب";
inline constexpr const char* kActivated = "تم تفعيل هذا الحساب";
inline constexpr const char* kKidAdded = "تمت إضافة الطفل";
// The number three is spelled out, so another limit needs new wording.
inline constexpr const char* kKidLimit = "لا يمكن تسجيل أكثر من ثلاثة أطفال";
inline constexpr const char* kSaved = "تم الحفظ";
inline constexpr const char* kSent = "تم الإرسال";
inline constexpr const char* kNotAStudentParent = "لا يوجد طالب مسجل في مدرسة لهذا الحساب";
inline constexpr const char* kNotYours = "لا يحق لهذا الحساب الوصول إلى هذه البيانات";
// Goes with a 401, whether the token is missing, malformed or unknown to storage.
inline constexpr const char* kSignInFirst = "يرجى تسجيل الدخول";

// These two are subjects of mails, handed to the outbox, not answers to a request.
inline constexpr const char* kActivationSubject = "رمز تفعيل حسابك في لوح";
inline constexpr const char* kResetSubject = "إعادة تعيين كلمة المرور في لوح";

}  // namespace lawh::server::texts
