// Lists in random order. Main thread only.
#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "engine/base/Random.h"
#include "framework/time/DateTime.h"

namespace RandeList {

// A copy in an order that the present millisecond decides.
template <class T>
std::vector<T> GetRandomList(std::vector<T> inputList) {
    std::ranges::shuffle(inputList, std::mt19937(Corvane::DateTime::Now().Millisecond()));
    return inputList;
}

// In place, by the game's random numbers.
template <class List>
List& Shuffle(List& array) {
    for (int a = static_cast<int>(std::size(array)) - 1; a >= 0; --a) {
        std::iter_swap(std::begin(array) + a, std::begin(array) + Engine::Random::Range(0, a + 1));
    }
    return array;
}

}  // namespace RandeList
