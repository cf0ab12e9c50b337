extends Node

var total = 0


func _process(_delta):
    total += 3
