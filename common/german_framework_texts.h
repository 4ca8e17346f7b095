// The framework's own texts in German, and German dates ("01.01.2027
// 00:58"), for the German programs: they set them once at start-up.
#pragma once

#include "platform/tv/framework_texts.h"

TFrameworkTexts GermanFrameworkTexts();
void UseGermanFrameworkTexts();
