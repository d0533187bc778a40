// Does nothing, linked with the game's libraries: its start-up is what loading them costs.
int main() { return 0; }
