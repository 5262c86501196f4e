// Bytecode assembly for games that use script objects: expressions that each leave one value on
// the stack, and statements built from them (locals, properties, printing, try and catch).
//
//     std::string code = Set("a", Literal({Number("1"), Number("2")}));
//     code += Print(Method("a", "join", {Text("-")}));
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace tarn::test {

// Expressions.
std::string Text(const std::string& text);
std::string Number(const char* number);
std::string Local(const std::string& name);
std::string Undefined();
std::string NaN();
std::string Binary(const std::string& left, const std::string& right, const std::string& op);
// A comparison of the script-object set form (kind 7 <, 12 ==, 14 ===) as a value.
std::string Compare(const std::string& left, const std::string& right, int kind);
// The function object of script number script.
std::string Function(int script);
std::string Literal(std::initializer_list<std::string> elements);
std::string Global(const std::string& name);
std::string Property(const std::string& object, const std::string& name);
// object.method(args), object being a local.
std::string Method(const std::string& object, const std::string& method, std::vector<std::string> args = {});
std::string New(const std::string& constructor, std::vector<std::string> args);

// Statements.
std::string Set(const std::string& name, const std::string& value);
std::string SetProperty(const std::string& object, const std::string& name, const std::string& value);
std::string SetElement(const std::string& object, const std::string& key, const std::string& value);
// Prints the value's text ("" + value) to the debug console.
std::string Print(const std::string& value);
std::string Drop(const std::string& value);
// try { body } catch (e) { print(e) }; label names the catch code (unique within the program).
std::string TryPrintCatch(const std::string& body, const std::string& label);

} // namespace tarn::test
