// Text, device and miscellaneous helpers of the in-house library.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/math/vec.h"
#include "runtime/rendering/render_texture.h"

namespace Corvane::Utilities {

// An address check: a local part, "@", and a domain name or a dotted IPv4 address.
extern const char* const MatchEmailPattern;

// The parts between separators, empty ones kept; "No text" twice when the text
// is empty or has no separator.
std::vector<std::string> SplitText(std::string_view textToSplit, std::string_view separator);
bool IsIPad();
// The screen ratio n:k as (n, k).
rt::Vec2 GetAspectRatio(int x, int y, bool debug);
bool IsDeviceGenerationX();
bool IsDeviceGenerationXPortrait();
// True when the device has at most `memory` megabytes.
bool IsLowMemoryDevices(int memory);
bool GetFirstTimeExecution();
void SetFirstTimeExecution(bool value);
int Add(int num1, int num2);
// The runtime draws a texture whole and centred on its object, so the sprite
// covering all of `tex` with its pivot at the centre is the texture itself.
// Without one: a warning and a new blank 2 x 2 texture.
rt::RenderTextureRef CreateSpriteFromTexture(const rt::RenderTextureRef& tex);
bool IsEmail(std::string_view email);
std::string Md5Sum(std::string_view strToEncrypt);
int GetUnixTime();
std::string UnixToHumanTime(double time);
std::string GetRandomString(int desiredCodeLength);

}  // namespace Corvane::Utilities
