#pragma once
// Finds nodes by the names scripts use: a node name, or a path of names separated
// by '/' that starts at any ancestor ("complectRows[2]/buttons[3]"), matched
// against the end of each node's path. Exactly one active match wins; several
// active matches are an error that lists their paths; with no active match, a
// single inactive one is taken (so "expect X inactive" works).

#include <string>
#include <string_view>
#include <vector>

class Engine;
class Node;

struct NodeLookup {
    Node* node = nullptr;
    std::string error;   // set when node is nullptr
};

// Every live node whose path ends with the given names.
std::vector<Node*> FindNodesByPath(Engine& engine, std::string_view namePath);
NodeLookup FindNode(Engine& engine, std::string_view namePath);
