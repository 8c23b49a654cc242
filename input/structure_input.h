// The input sections of the problem: nodes, members, supports, sections.
//
// Each reads its section from the input channel, lets the user correct it
// at the keyboard and echoes it on the output channel. Tables are passed as
// their first words of the work array, counts as values (or by reference
// where the routine sets them).
#ifndef INPUT_STRUCTURE_INPUT_H_
#define INPUT_STRUCTURE_INPUT_H_

#include <cstdint>

#include "model/work_array.h"

namespace truss {

// Node coordinates; numbers the equations and sets their count.
void NODOS(Word* equation_numbers, Word* coordinates, std::int32_t nodes, std::int32_t& equations);

// Start and end node of every member.
void CONECT(Word* connectivity, std::int32_t elements, std::int32_t nodes);

// Restraint codes (and, where supports may be inclined, their inclinations
// in the third column of the coordinate table); ends with the codes scaled to the
// support stiffness.
void RESOR1(Word* coordinates, Word* restraint_codes, std::int32_t nodes);

// Area and modulus of each section and the section of each member.
void LEEMAT(Word* properties, Word* element_sections, std::int32_t& sections,
            std::int32_t elements);

// Members that the stiffness stage could not use: never named in a data
// file (nodes 0 and 0) or without a valid section. Refuses the problem,
// naming them.
void check_members(Word* connectivity, Word* element_sections, std::int32_t elements,
                   std::int32_t sections);

}  // namespace truss

#endif  // INPUT_STRUCTURE_INPUT_H_
