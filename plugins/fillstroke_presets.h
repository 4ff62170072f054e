// The Fill/Stroke Options copies of the deliverables still to come: what
// differs between their dialogs (name, resource, list variant, item ids,
// focus). Each row moves into its deliverable's own header when the
// deliverable lands (e.g. kReplicorFillStroke into plugins/replicor/); until
// then the series fixture and the dialog tests use them.
#pragma once

#include "framework/fillstroke_dialog.h"
#include "framework/resources.h"

// Tiergrow's copy of the dialog has its own resource id.
inline constexpr int32_t kTiergrowFillDialogId = 16150;

inline constexpr FillStrokePreset kStrewfieldFillStroke = {
    "Fill Dialog", kFillDialogId, kPlainLists, {{60, 61, 62}, {70, 71, 72}, {80, 81, 82}, kOKItem}, 1};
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
inline constexpr FillStrokePreset kTierspinFillStroke = {
    "TierspinFill", kFillDialogId, kTierspinLists, {{11, 37, 12}, {20, 38, 21}, {29, 39, 30}, kOKItem}, 0};
inline constexpr FillStrokePreset kTiergrowFillStroke = {
    "Tiergrow Fill", kTiergrowFillDialogId, kTiergrowLists, {{11, 37, 12}, {20, 38, 21}, {29, 39, 30}, kOKItem}, 0};
inline constexpr FillStrokePreset kTiershiftFillStroke = {
    "Tiershift Fill", kFillDialogId, kTiershiftLists, {{9, 32, 10}, {18, 33, 19}, {27, 34, 28}, kOKItem}, 0};

