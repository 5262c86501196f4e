// Assembly text for bytecode tests of the script-object runtime: expressions (each leaves one
// value on the stack) and statements, for BytecodeProgram::Add.
//
//     code += Set("s", Text("abc"));
//     code += Print(Method("s", "charAt", {Number("1")}));
#pragma once

#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace tarn::test {

// The text goes between the quotes as it is, without escaping. The conversion to v gives it the
// form that the other helpers expect of a value on the stack.
inline std::string Text(const std::string& text) {
    return "push.s \"" + text + "\"\nconv.s.v\n";
}
// Takes the number as text, so the caller decides how it is written in the assembly.
inline std::string Number(const char* number) {
    return std::string("push.d ") + number + "\nconv.d.v\n";
}
inline std::string Local(const std::string& name) {
    return "push.v local." + name + "\n";
}
// The 0 is only the argument that the call takes; the value wanted is the call's result.
inline std::string Undefined() {
    return Number("0") + "call.i @@delete@@ 1\n";
}
// "x" does not convert to a number, so multiplying it by 1 gives NaN.
inline std::string NaN() {
    return Text("x") + Number("1") + "mul.v.v #1\n";
}
// The left operand is pushed first and ends up below the right one, which matters for operations
// such as subtraction.
inline std::string Binary(const std::string& left, const std::string& right, const std::string& op) {
    return left + right + op + "\n";
}
// A comparison of the script-object set form (kind 7 <, 12 ==, 14 ===) as a value.
inline std::string Compare(const std::string& left, const std::string& right, int kind) {
    // The comparison leaves a boolean, which is converted so that the result can be used like any
    // other value.
    return left + right + "set.v.v #" + std::to_string(kind) + "\nconv.b.v\n";
}
// Script indices are offset by 100000 in a reference: script 3 is pushed as 100003.
inline std::string Function(int script) {
    return "push.i " + std::to_string(100000 + script) + "\nconv.i.v\ncall.i @@script_ref@@ 1\n";
}
inline std::string Literal(std::initializer_list<std::string> elements) {
    std::string code;
    // Arguments are pushed last to first, so that the first lies on top for the call. For {a, b}
    // the code is b, a, then a call with 2.
    for (auto e = std::rbegin(elements); e != std::rend(elements); ++e)
        code += *e;
    return code + "call.i @@NewArray@@ " + std::to_string(elements.size()) + "\n";
}
// {name: value, ...} through "@@NewObject@@".
inline std::string ObjectLiteral(const std::vector<std::pair<std::string, std::string>>& properties) {
    // Each pair puts its name above its value, and the last pair goes first: {x: 1, y: 2} pushes
    // 2, "y", 1, "x" and calls with 4.
    std::string code;
    for (auto p = properties.rbegin(); p != properties.rend(); ++p)
        code += p->second + Text(p->first);
    return code + "call.i @@NewObject@@ " + std::to_string(2 * properties.size()) + "\n";
}
inline std::string Global(const std::string& name) {
    return "call.i @@GlobalScope@@ 0\npush.v prop." + name + "\n";
}
// Here object is code that pushes the object, whereas Method, SetProperty and SetElement take the
// name of a local.
inline std::string Property(const std::string& object, const std::string& name) {
    return object + "push.v prop." + name + "\n";
}
// object.method(args), object being a local.
inline std::string Method(const std::string& object, const std::string& method, std::vector<std::string> args = {}) {
    std::string code;
    for (auto a = args.rbegin(); a != args.rend(); ++a)
        code += *a;
    // The object is pushed twice: the property read uses up one copy and leaves the function, the
    // other stays below it as this. The count covers the arguments alone.
    return code + Local(object) + Local(object) + "push.v prop." + method + "\ncall.v " +
           std::to_string(args.size()) + "\n";
}
inline std::string New(const std::string& constructor, std::vector<std::string> args) {
    std::string code;
    for (auto a = args.rbegin(); a != args.rend(); ++a)
        code += *a;
    // The constructor is pushed last and so becomes the first argument, hence the + 1: two
    // arguments give a call with 3.
    return code + constructor + "call.i @@new@@ " + std::to_string(args.size() + 1) + "\n";
}
// Statements.
inline std::string Set(const std::string& name, const std::string& value) {
    return value + "pop.v.v local." + name + "\n";
}
// The value lies below the object, and the pop takes both, leaving the stack as it was.
inline std::string SetProperty(const std::string& object, const std::string& name, const std::string& value) {
    return value + Local(object) + "pop.v.v prop." + name + "\n";
}
// The pop expects value, object and key in this order, the key on top; key is code for a value,
// not a bare name.
inline std::string SetElement(const std::string& object, const std::string& key, const std::string& value) {
    return value + Local(object) + key + "pop.v.v elem.#0\n";
}
// Adding the value to an empty text turns it into text, so numbers and undefined print too. The
// last pop drops the call's result.
inline std::string Print(const std::string& value) {
    return Text("") + value + "add.v.v #1\ncall.i $PRINT 1\npopz.v\n";
}
inline std::string Drop(const std::string& value) {
    return value + "popz.v\n";
}
// for (name in object) { body }, the loop's labels made from label.
inline std::string ForIn(const std::string& object, const std::string& name, const std::string& body,
                         const std::string& label) {
    // The iterator stays on the stack for the whole loop, and dup gives each GetNext its own copy.
    // The loop ends when the name is strictly undefined (kind 14), and the delete at _done takes
    // the iterator. The body must therefore leave the stack level and not jump out past _done, and
    // label must be unique in the program.
    return object + "call.i @@ForInIterator@@ 1\n" + label + ":\ndup.v 0\ncall.i @@ForInIteratorGetNext@@ 1\n" +
           "pop.v.v local." + name + "\n" + Compare(Local(name), Undefined(), 14) + "conv.v.b\nbt " + label +
           "_done\n" + body + "b " + label + "\n" + label + "_done:\ncall.i @@ForInIteratorDelete@@ 1\npopz.v\n";
}
// try { body } catch (e) { print(e) }
inline std::string TryPrintCatch(const std::string& body, const std::string& label) {
    // The branch on false is never taken; the 0 below it stands where the thrown value would be,
    // so both ways into the label carry one value. The hook then gets the label's address and -1.
    // After a normal body the hook is removed and the handler skipped; after a throw the handler
    // stores the value in e, removes the hook itself and prints. Each path thus unhooks once.
    return "push.d 0\nconv.d.v\npush.b false\nbt " + label + "\npopz.v\npush.i -1\nconv.i.v\npush.i @" + label +
           "\nconv.i.v\ncall.i @@try_hook@@ 2\npopz.v\n" + body + "call.i @@try_unhook@@ 0\npopz.v\nb " + label +
           "_after\n" + label + ":\npop.v.v local.e\ncall.i @@finish_catch@@ 0\npopz.v\ncall.i @@try_unhook@@ 0\npopz.v\n" +
           Print(Local("e")) + label + "_after:\n";
}

} // namespace tarn::test
