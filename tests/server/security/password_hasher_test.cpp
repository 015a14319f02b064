#include "server/security/password_hasher.h"

#include <gtest/gtest.h>

#include "server/security/secret_tokens.h"

namespace lawh::server::testing {
namespace {

TEST(PasswordHasher, HashesAreSaltedArgon2idStringsThatVerifyOnlyTheirPassword) {
  PasswordHasher hasher(PasswordCost::minimum());
  std::string first = hasher.hash("correct horse");
  std::string second = hasher.hash("correct horse");
  EXPECT_EQ(first.rfind("$argon2id$", 0), 0u);
  EXPECT_NE(first, second);
  EXPECT_TRUE(hasher.verify(first, "correct horse"));
  EXPECT_FALSE(hasher.verify(first, "correct horsE"));
  EXPECT_FALSE(hasher.verify("", ""));
  EXPECT_FALSE(hasher.verify("not a hash", "correct horse"));
}

TEST(PasswordHasher, AHashMadeAtOneCostVerifiesAtAnother) {
  std::string cheap = PasswordHasher(PasswordCost::minimum()).hash("pw-12345");
  EXPECT_TRUE(PasswordHasher(PasswordCost{2, 16384}).verify(cheap, "pw-12345"));
}

TEST(SecretTokens, TokensAre256RandomBitsAndCodesAreDigits) {
  std::string a = newToken();
  EXPECT_EQ(a.size(), 64u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(a, newToken());
  std::string code = newDigitCode(6);
  EXPECT_EQ(code.size(), 6u);
  EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_TRUE(sameHash(secretHash(a), secretHash(a)));
  EXPECT_FALSE(sameHash(secretHash(a), secretHash(code)));
  EXPECT_EQ(secretHash(a).find(a), std::string::npos);
}

}  // namespace
}  // namespace lawh::server::testing
