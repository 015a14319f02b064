// Every record of the account server API, for code that uses many of them.
#pragma once

#include "account/records/activation_records.h"
#include "account/records/content_records.h"
#include "account/records/kid_records.h"
#include "account/records/message_records.h"
#include "account/records/notification_records.h"
#include "account/records/progress_records.h"
#include "account/records/sign_records.h"
