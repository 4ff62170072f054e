// The shared resource ids (framework/resources/resource_ids.h) as constants.
#pragma once

#include <stdint.h>

#include "framework/resources/resource_ids.h"

// Turns the shared resource-id macros into int32_t constants so code gets typed values; several
// ids share a number (kPiplId, kRegistrationListId and kOlderMainDialogId are 16000;
// kAboutDialogId and kErrorListId are 16050).
enum : int32_t {
  kPiplId = PIPL_ID,
  kRegistrationListId = REGISTRATION_LIST_ID,
  kAboutDialogId = ABOUT_DIALOG_ID,
  kErrorListId = ERROR_LIST_ID,
  kErrorDialogId = ERROR_DIALOG_ID,
  kMainDialogId = MAIN_DIALOG_ID,
  kOlderMainDialogId = OLDER_MAIN_DIALOG_ID,
  kFillDialogId = FILL_DIALOG_ID,
  kSecondSubDialogId = SECOND_SUB_DIALOG_ID,
  kThirdSubDialogId = THIRD_SUB_DIALOG_ID,
  kFourthSubDialogId = FOURTH_SUB_DIALOG_ID,
};
