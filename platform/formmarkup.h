#pragma once

#include "formdesign.h"

#include <string>
#include <string_view>

// How a web page draws a form, said once for the two that need it: the build, which writes the
// main form's elements into the page and their places and fonts into its style sheet (formlayout,
// on the host), so that the browser draws the window before the program has started; and the web
// back end, which takes those elements over and sets the form's least size in the same CSS pixels.
// Standard C++ only, since the build runs it with the host's compiler.

// A length in CSS pixels, which are design pixels: both are 1/96 inch.
std::string CssPixels(int pixels);

// The form as the page's main part, named and headed by its caption (the page has no frame to
// title it), with its components in it in reading order (DocumentOrder): each an element of its
// class (a TLabel a <span>, a TButton a <button>) marked with its class and its name (data-name),
// showing its caption, and out of the tab order when the form's has no place for it; last, the
// form's status region (AnnouncementClass), unseen, where the web back end puts the labels' new
// captions for a screen reader to read out politely. A component is a <button> exactly when its kind is clicked
// (TraitsOf): the element that the mouse, Enter and Space all click, and the one the page's
// early.js holds clicks for until the program is ready. Captions are text, never markup.
std::string FormMarkup(const FormDesign& design);

// The class of the form's status region, by which the web back end finds it.
inline constexpr std::string_view AnnouncementClass = "Announcement";

// The page's title: the form's caption, as the window's title bar shows it on the desktop; text,
// never markup.
std::string FormTitle(const FormDesign& design);

// The style sheet rules that put the elements of FormMarkup at their designed places, with their
// designed sizes (a button's; a label sizes itself to its caption) and fonts; the page's own style
// sheet says what every form and component looks like.
std::string FormStyleSheet(const FormDesign& design);
