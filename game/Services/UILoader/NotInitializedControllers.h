#pragma once

#include <cstddef>
#include <vector>

#include "game/Services/UILoader/IBaseUIController.h"

namespace QuorvexGames::Ramfold::Services::UILoader {

// The registered controllers whose view does not exist yet, in registration order.
// Lazy over the live registry: each controller is tested when the walk reaches it,
// so a caller that initialises them one by one while walking still meets each of
// them. Controllers registered during the walk are met too.
class NotInitializedControllers {
public:
    struct Sentinel {};

    class Iterator {
    public:
        Iterator(const std::vector<IBaseUIController*>& list, std::size_t index) : _list(&list), _index(index) {
            SkipInitialized();
        }
        IBaseUIController& operator*() const { return *(*_list)[_index]; }
        IBaseUIController* operator->() const { return (*_list)[_index]; }
        Iterator& operator++() {
            ++_index;
            SkipInitialized();
            return *this;
        }
        bool operator==(Sentinel) const { return _index >= _list->size(); }

    private:
        void SkipInitialized() {
            while (_index < _list->size() && (*_list)[_index]->IsInitialized()) ++_index;
        }
        const std::vector<IBaseUIController*>* _list;
        std::size_t _index;
    };

    explicit NotInitializedControllers(const std::vector<IBaseUIController*>& liveList) : _list(&liveList) {}

    Iterator begin() const { return Iterator(*_list, 0); }
    Sentinel end() const { return {}; }

private:
    const std::vector<IBaseUIController*>* _list;
};

}  // namespace QuorvexGames::Ramfold::Services::UILoader
