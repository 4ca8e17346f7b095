// The framework's stream type ids and the registration of its views, one
// function per part of the framework. The program calls them in whatever
// order its own table of types asks for; each registers its types once, so
// calling one again is harmless.
#pragma once

#include <cstdint>

// Basic views.
inline constexpr uint16_t kViewTypeId = 1, kFrameTypeId = 2, kScrollBarTypeId = 3,
                          kScrollerTypeId = 4, kListViewerTypeId = 5, kGroupTypeId = 6,
                          kWindowTypeId = 7;
// Dialogs and their controls.
inline constexpr uint16_t kDialogTypeId = 10, kInputLineTypeId = 11, kButtonTypeId = 12,
                          kClusterTypeId = 13, kRadioButtonsTypeId = 14,
                          kCheckBoxesTypeId = 15, kListBoxTypeId = 16, kStaticTextTypeId = 17,
                          kLabelTypeId = 18, kHistoryTypeId = 19, kParamTextTypeId = 20,
                          kMultiCheckBoxesTypeId = 27;
// Application views.
inline constexpr uint16_t kBackgroundTypeId = 30, kDeskTopTypeId = 31;
// Menus and the status line.
inline constexpr uint16_t kMenuBarTypeId = 40, kMenuBoxTypeId = 41, kStatusLineTypeId = 42,
                          kMenuPopupTypeId = 43;
// Validators.
inline constexpr uint16_t kPXPictureValidatorTypeId = 80, kFilterValidatorTypeId = 81,
                          kRangeValidatorTypeId = 82, kStringLookupValidatorTypeId = 83;

void RegisterViews();       // 1-7
void RegisterDialogs();     // 10-18 and 20; the framework has no 19 and 27
void RegisterApp();         // 30, 31
void RegisterMenus();       // 40-42; the framework has no 43
void RegisterValidators();  // 81 and 83; the framework has no 80 and 82
