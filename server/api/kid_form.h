// A child's data as the sign-up and add-child forms post it.
#pragma once

#include <string_view>

#include "server/http/form_fields.h"
#include "server/storage/storage.h"

namespace lawh::server {

// Reads the child's fields (the child's name under name_field) and checks the two with a fixed form:
// "gender" is "male" or "female" (or absent where the form allows), "age" is "DD/MM/YYYY".
// Throws RequestError 400 otherwise.
KidData kidFromForm(const FormFields& form, std::string_view name_field);

}  // namespace lawh::server
