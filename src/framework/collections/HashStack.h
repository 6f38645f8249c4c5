// A stack that can tell at once whether it holds an element.
#pragma once

#include <algorithm>
#include <span>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace Corvane {

template <class T>
class HashStack {
public:
    void Push(T element) {
        members.insert(element);
        stack.push_back(std::move(element));
    }

    // Pop and Peek throw std::out_of_range when the stack is empty. An element that was pushed twice stops being a
    // member at its first Pop.
    T Pop() {
        T top = Peek();
        stack.pop_back();
        members.erase(top);
        return top;
    }
    const T& Peek() const {
        if (stack.empty()) throw std::out_of_range("the stack is empty");
        return stack.back();
    }

    bool Contains(const T& element) const { return members.contains(element); }
    int Count() const { return static_cast<int>(stack.size()); }

    // Copying and iteration start at the top.
    void CopyTo(std::span<T> array, std::size_t index) const {
        if (index > array.size() || array.size() - index < stack.size()) throw std::out_of_range("no room to copy to");
        std::copy(begin(), end(), array.begin() + index);
    }
    auto begin() const { return stack.rbegin(); }
    auto end() const { return stack.rend(); }

private:
    std::vector<T> stack;
    std::unordered_set<T> members;
};

}  // namespace Corvane
