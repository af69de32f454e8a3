#pragma once
// The door opened by a header the program includes from outside src/.
#define QB_TESTING_DOOR
