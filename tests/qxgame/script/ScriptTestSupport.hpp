/*
 * Turns a syntax tree into one line of text by walking it recursively, so that parser tests can
 * compare whole trees as strings. Most nodes print as a bracketed head followed by their children;
 * names, constants, calls and subscripts have shorter forms.
 */
#pragma once
// Compact tree dumps for parser tests: "(MOP - a (Nagtive b))".
#include <string>

#include "qxgame/script/GNode.hpp"

namespace script_test {

inline std::string sexpr(const qxgame::script::GNode& n) {
    using N = qxgame::script::GNodeType;
    auto kids = [&](size_t from = 0) {
        std::string out;
        for (size_t i = from; i < n.childs.size(); ++i) out += " " + sexpr(*n.childs[i]);
        return out;
    };
    switch (n.gtype) {
        case N::VarID:
            return n.word;
        case N::ConstID:
            // A constant without a token, as for the missing value in {a:}, prints like an empty
            // string.
            return n.token ? (n.token->value().isString() ? "'" + n.word + "'" : n.word) : "''";
        case N::FunCall:
            return n.childs.empty() ? "()" : "(" + sexpr(*n.childs[0]) + ")";
        case N::EXPS:
            // Drops the leading blank. The node must have a child, since substr(1) throws on an
            // empty string.
            return kids().substr(1);
        case N::Index:
            return "[" + sexpr(*n.childs[0]) + "]";
        case N::IDENT:
            return "(IDENT" + kids() + ")";
        default: {
            std::string head = N::getName(n.gtype);
            if (!n.word.empty() && n.gtype != N::ReturnStm) head += " " + n.word;
            if ((n.gtype == N::VarDecl || n.gtype == N::FunDecl) && n.vartype != "dynamic")
                head += ":" + n.vartype;
            if (n.istatic) head = "static " + head;
            return "(" + head + kids() + ")";
        }
    }
}

}  // namespace script_test
