// What the catalogue reader makes of an article text before storing it. The
// text starts every order line made from it, and the line's own marks come
// after it: the quantity field "##QUA:000.00##" and the "{complement}"
// groups, which the line editor, the summary and the order file find by
// searching the whole line. The catalogue is written by the server side, so
// nothing else keeps one of those marks out of a text.
#pragma once

#include <string>
#include <string_view>

namespace texte_catalogue {

// The article text as the loader stores it: "{" and "}" become "(" and ")";
// "##QUA" takes a blank in place of its second "#"; a carriage return or a
// line feed becomes a blank, so that a reference never breaks a line of the
// order file. Every character keeps its place, so the 15-character
// reference stays where it was. Everything else is kept byte for byte,
// the "|" fields and the fixed menu's marks among them.
// A composed menu ("FA2:98" anywhere in the text) is kept whole: its
// courses stand between "{{" and "}}", and it never becomes an order line.
std::string article(std::string_view texte);

}  // namespace texte_catalogue
