// The Fill/Stroke Options copies of the deliverables still to come: what
// differs between their dialogs (name, resource, list variant, item ids,
// focus). Each row moves into its deliverable's own header when the
// deliverable lands (e.g. kReplicorFillStroke into plugins/replicor/); until
// then the series fixture and the dialog tests use them.
#pragma once

#include "framework/fillstroke_dialog.h"
#include "framework/resources.h"

// Replicor's OK button carries id 1612 and has no procedure of its own.
inline constexpr FillStrokePreset kReplicorFillStroke = {
    "Fill Dialog", kFillDialogId, kAveragedLists,
    {kNumberedFillStrokeItems.fill, kNumberedFillStrokeItems.stroke,
     kNumberedFillStrokeItems.weight, 1612},
    1};
inline constexpr FillStrokePreset kRingcasterFillStroke = {
    "Fill Dialog", kFillDialogId, kMultiPassLists, kNumberedFillStrokeItems, 1};
inline constexpr FillStrokePreset kDentwellFillStroke = {
    "Fill Dialog", kFillDialogId, kAveragedLists, kNumberedFillStrokeItems, 1};

